// ProcessStats: what the running program costs the machine, for frame
// reports and benchmarks: resident memory (and the GL driver's share of it)
// and processor time on every thread.
#pragma once

struct ProcessStats {
    double residentMegabytes = 0.0;  // resident set, MB (1e6 bytes)
    double driverMegabytes = 0.0;    // of which the GL driver's libraries and their arenas hold, MB
    double cpuSeconds = 0.0;         // processor time of every thread so far, seconds
    double wallSeconds = 0.0;        // a monotonic clock, seconds

    /// Reads them now (zeros where the system does not say).
    static ProcessStats Now();
    /// Only the two clocks, memory left at zero: cheap, for the start of a
    /// measured span (reading the memory walks every mapping of the process).
    static ProcessStats Clocks();
};
