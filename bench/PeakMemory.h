#pragma once

#include <fstream>
#include <string>

// The process's peak resident memory, as the kernel keeps it, so a benchmark can report
// what one run of its work cost.
namespace PeakMemory {

// Peak resident memory since the last reset, in MiB.
inline double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace PeakMemory
