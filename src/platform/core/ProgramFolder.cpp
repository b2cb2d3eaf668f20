#include "platform/core/ProgramFolder.h"

#include <system_error>

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // Linux names the running executable here; the link is resolved, so a
    // symbolic link in /usr/local/bin still finds the real installation.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return exe.parent_path();
}
