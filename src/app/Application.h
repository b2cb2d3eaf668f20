// Application: the composition root. Parses the command line, prepares the
// engine, assembles the scene and runs the frame loop.
#pragma once

int RunApplication(int argc, char** argv);
