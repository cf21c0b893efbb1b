#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

std::string FrameTimeStats::Summary() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    char line[256];
    if (samples_.empty()) {
        std::snprintf(line, sizeof line, "frames 0, peak memory %.1f MiB", peakMiB);
        return line;
    }
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    size_t p99Index =
        std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99));
    std::snprintf(line, sizeof line,
                  "frames %zu, mean %.2f ms, p99 %.2f ms, worst %.2f ms, peak memory %.1f MiB", sorted.size(),
                  mean * 1000.0, sorted[p99Index] * 1000.0, sorted.back() * 1000.0, peakMiB);
    return line;
}
