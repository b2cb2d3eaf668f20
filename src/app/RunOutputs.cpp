// RunOutputs: outputs checked against inputs and written beside their place until the run ends.
#include "app/RunOutputs.h"

#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

#include "app/CommandLine.h"

namespace {
/// The absolute, link-free spelling of where `file` is or would be.
std::filesystem::path Resolved(const std::filesystem::path& file) {
    // Has to give an answer for a path that does not exist or cannot be resolved, so each step
    // falls back to a plainer form of the path instead of failing.
    std::error_code error;
    std::filesystem::path target = file;
    // When WriteTarget throws, `target` keeps the path as given and the comparison goes on with
    // that.
    try {
        target = WriteTarget(file);
    } catch (const std::exception&) {
    }
    // weakly_canonical resolves the part of the path that exists and appends the rest, so an
    // output not yet created still compares equal to another spelling of it.
    std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(target, error), error);
    return error ? std::filesystem::absolute(target, error).lexically_normal() : out;
}
}  // namespace

bool SameFileOrInside(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {}, sb {};
    // stat follows links, and the device and inode pair also matches two hard links to one file,
    // which no comparison of paths could show.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
        sa.st_ino == sb.st_ino)
        return true;
    const std::filesystem::path ra = Resolved(a), rb = Resolved(b);
    if (ra == rb) return true;
    std::error_code error;
    // Only `b` is tried as a folder, so the order of the arguments matters: the output goes first,
    // the input second.
    if (!std::filesystem::is_directory(rb, error)) return false;
    // With `rb` as /d/assets, /d/assets/a.json gives "a.json" and is inside, while /d/assets-old
    // gives "../assets-old" and is not. A plain prefix test would take both.
    const std::filesystem::path inside = ra.lexically_relative(rb);
    return !inside.empty() && *inside.begin() != "..";
}

std::vector<RunOutput> RunOutputs::Of(const CommandLine& options) {
    std::vector<RunOutput> outputs;
    if (!options.report.empty() && options.report != "-") outputs.push_back({"--report", options.report});
    if (!options.record.empty()) outputs.push_back({"--record", options.record});
    if (!options.out.empty()) outputs.push_back({"--out", options.out});
    return outputs;
}

std::vector<std::filesystem::path> RunOutputs::InputsOf(const CommandLine& options,
                                                        const std::filesystem::path& dataFolder,
                                                        const std::filesystem::path& assetsFolder) {
    std::vector<std::filesystem::path> inputs;
    if (!options.replay.empty()) inputs.emplace_back(options.replay);
    // An empty folder is skipped, since joining a name to it would point into the current
    // directory.
    if (!dataFolder.empty())
        for (const char* name : {"player.data", "prefs.json", "services.json"}) inputs.push_back(dataFolder / name);
    if (!assetsFolder.empty()) inputs.push_back(assetsFolder);
    return inputs;
}

bool RunOutputs::Claim(const std::vector<RunOutput>& outputs, const std::vector<std::filesystem::path>& inputs,
                       std::string& error) {
    m_claimed.clear();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const RunOutput& out = outputs[i];
        const std::string name = out.option + " " + out.file.string();
        for (const std::filesystem::path& input : inputs) {
            if (SameFileOrInside(out.file, input)) {
                error = name + ": is also read by this run (" + input.string() + "); nothing was started";
                m_claimed.clear();
                return false;
            }
        }
        // Looking only at earlier outputs compares each pair once, and the error names the later
        // option as the one in conflict.
        for (std::size_t k = 0; k < i; ++k) {
            if (SameFileOrInside(out.file, outputs[k].file)) {
                error = name + ": is also the file of " + outputs[k].option + "; nothing was started";
                m_claimed.clear();
                return false;
            }
        }
        const std::string special = NotAPlainFile(out.file);
        if (!special.empty()) {
            error = name + ": " + special + "; nothing was started";
            m_claimed.clear();
            return false;
        }
        // Constructing a PendingFile may throw. Clearing the list then destroys those made for
        // earlier outputs, so a refusal leaves nothing claimed.
        try {
            m_claimed.push_back({out.option, std::make_unique<PendingFile>(out.file)});
        } catch (const std::exception& e) {
            error = out.option + " " + e.what() + "; nothing was started";
            m_claimed.clear();
            return false;
        }
    }
    return true;
}

std::filesystem::path RunOutputs::Path(const std::string& option) const {
    for (const Claimed& c : m_claimed)
        if (c.option == option) return c.file->Temporary();
    return {};
}

void RunOutputs::Drop(const std::string& option) {
    // Destroys the PendingFile without a Commit.
    std::erase_if(m_claimed, [&](const Claimed& c) { return c.option == option; });
}

bool RunOutputs::Commit(std::string& error) {
    bool all = true;
    // A failure does not stop the loop: the remaining outputs are still put in place, and the
    // reasons are joined with "; " after whatever `error` already held.
    for (Claimed& c : m_claimed) {
        try {
            c.file->Commit();
        } catch (const std::exception& e) {
            error += (error.empty() ? "" : "; ") + c.option + " " + c.file->Target().string() + ": " + e.what();
            all = false;
        }
    }
    m_claimed.clear();
    return all;
}
