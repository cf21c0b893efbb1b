/*
 * Turns the frame times gathered by Add, in seconds, into millisecond figures and one printable
 * line. Each figure is worked out from all samples when asked, and sorting is done on a copy, so
 * the samples stay in frame order.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

double FrameTimeStats::MeanMs() const {
    if (samples_.empty()) return 0.0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size()) *
           1000.0;
}

double FrameTimeStats::PercentileMs(double fraction) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // With 50 frames and 0.99 the product 49.5 truncates to index 49, the slowest frame. A
    // fraction of 1.0 gives the size itself, so the index is capped at the last element.
    const auto index = std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) *
                                                                       std::clamp(fraction, 0.0, 1.0)));
    return sorted[index] * 1000.0;
}

double FrameTimeStats::WorstMs() const {
    if (samples_.empty()) return 0.0;
    return *std::max_element(samples_.begin(), samples_.end()) * 1000.0;
}

std::string FrameTimeStats::Summary() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, so one division gives MiB.
    double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    char line[256];
    if (samples_.empty()) {
        std::snprintf(line, sizeof line, "frames 0, peak memory %.1f MiB", peakMiB);
        return line;
    }
    std::snprintf(line, sizeof line,
                  "frames %zu, mean %.2f ms, p99 %.2f ms, worst %.2f ms, peak memory %.1f MiB",
                  samples_.size(), MeanMs(), PercentileMs(0.99), WorstMs(), peakMiB);
    return line;
}
