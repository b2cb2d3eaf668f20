// RunOutputs: the files a run writes (--report, --record, --out), claimed
// before the run starts and put in place only when it has ended.
//
// Claiming refuses an output that names one of the run's inputs (the same
// file, through links too), another output, a FIFO, a device or a socket,
// and creates each output's temporary file beside it, which proves it can be
// written before the first frame. The run writes the temporary files; Commit
// moves them over the outputs. A run that is refused or fails never commits,
// so every old output stays as it was and no temporary file is left.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FileStore.h"

struct CommandLine;

struct RunOutput {
    std::string option;           // "--report", as the player typed it
    std::filesystem::path file;
};

class RunOutputs {
public:
    /// The outputs `options` names ("-", standard output, is none).
    static std::vector<RunOutput> Of(const CommandLine& options);
    /// The files a run with `options` reads: the replay, the save, the
    /// preferences, the services settings, and the designer data folder.
    static std::vector<std::filesystem::path> InputsOf(const CommandLine& options,
                                                       const std::filesystem::path& dataFolder,
                                                       const std::filesystem::path& assetsFolder);

    /// Claims every output; false, claiming none, with "--record FILE: why" in `error`.
    bool Claim(const std::vector<RunOutput>& outputs, const std::vector<std::filesystem::path>& inputs,
               std::string& error);
    /// Where the output of `option` is written during the run (empty when not claimed).
    std::filesystem::path Path(const std::string& option) const;
    /// Gives up the output of `option`: its old file stays as it was.
    void Drop(const std::string& option);
    /// Puts every claimed output in place; false with why in `error` (the outputs not
    /// yet put in place keep their old content).
    bool Commit(std::string& error);

private:
    struct Claimed {
        std::string option;
        std::unique_ptr<PendingFile> file;
    };
    std::vector<Claimed> m_claimed;
};

/// True when `a` and `b` name the same file, through links and relative paths
/// too (neither needs to exist yet); a path inside the folder `b` counts when
/// `b` is a folder.
bool SameFileOrInside(const std::filesystem::path& a, const std::filesystem::path& b);
