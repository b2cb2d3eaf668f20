// Application: the composition root. Parses the command line, prepares the
// engine, assembles the scene and runs the frame loop.
#pragma once

#include <filesystem>

struct GameAssets;

int RunApplication(int argc, char** argv);

/// Designer data loaded and checked before the run, from `folder`.
struct LoadedAssets {
    std::filesystem::path folder;
    GameAssets* assets = nullptr;  // taken by the run (moved from)
};
/// The same, on data loaded once by the caller (a tool whose forked runs
/// would each read and check the same files again). A run whose designer
/// data lies in another folder loads its own.
int RunApplication(int argc, char** argv, LoadedAssets loaded);
