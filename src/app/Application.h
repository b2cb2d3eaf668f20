// Application: the composition root. Parses the command line, prepares the
// engine, assembles the scene and runs the frame loop.
#pragma once

#include <filesystem>

struct GameAssets;

/// Designer data loaded and checked before the run, from `folder`.
struct LoadedAssets {
    std::filesystem::path folder;
    GameAssets* assets = nullptr;  // taken by the run (moved from)
};

/// The program's run. `loaded`: data loaded once by the caller (a tool whose
/// forked runs would each read and check the same files again); a run whose
/// designer data lies in another folder loads its own.
///
/// In a browser the start-up's tasks and the frames use this call's locals
/// after it has unwound (the runtime keeps its stack frame): call it
/// straight from main, with no object of the caller's to destroy around the
/// call, or the unwinding takes that stack back.
int RunApplication(int argc, char** argv, const LoadedAssets* loaded = nullptr);
