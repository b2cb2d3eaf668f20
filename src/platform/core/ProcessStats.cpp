// ProcessStats: read from /proc on Linux; elsewhere only the clocks.
#include "platform/core/ProcessStats.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {
double Seconds(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// A mapping of the GL driver: Mesa's libraries, LLVM (its shader compiler), the GL dispatch.
bool IsDriverMapping(const std::string& path) {
    for (const char* name : {"dri", "gallium", "LLVM", "mesa", "libGL", "libEGL", "glapi", "libdrm"})
        if (path.find(name) != std::string::npos) return true;
    return false;
}
}  // namespace

ProcessStats ProcessStats::Clocks() {
    ProcessStats stats;
    stats.cpuSeconds = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    stats.wallSeconds = Seconds(CLOCK_MONOTONIC);
    return stats;
}

ProcessStats ProcessStats::Now() {
    ProcessStats stats = Clocks();
    // smaps: a header line per mapping (its path last), then "Rss: N kB" among its fields.
    std::ifstream smaps("/proc/self/smaps");
    std::string line, mapping;
    while (std::getline(smaps, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            double kilobytes = 0.0;
            fields >> kilobytes;
            stats.residentMegabytes += kilobytes * 1024.0 * 1e-6;
            if (IsDriverMapping(mapping)) stats.driverMegabytes += kilobytes * 1024.0 * 1e-6;
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || (line[0] >= 'a' && line[0] <= 'f'))) {
            // A header: "start-end perms offset device inode [path]"; field names begin in capitals.
            const std::size_t slash = line.find('/');
            mapping = slash == std::string::npos ? std::string() : line.substr(slash);
        }
    }
    return stats;
}
