// ProgramFolder: the folder the running program was started from, wherever
// the working folder is, so the game can find the data installed beside it.
#pragma once

#include <filesystem>

/// The folder holding the running executable (resolved through symbolic
/// links); empty when the system cannot tell.
std::filesystem::path ProgramFolder();
