// The ballgame program: parses the command line and runs the game.
#include "app/Application.h"

int main(int argc, char** argv) { return RunApplication(argc, argv); }
