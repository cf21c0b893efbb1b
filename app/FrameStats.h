#pragma once
// Frame-time statistics printed by --stats when the game ends.

#include <string>
#include <vector>

class FrameTimeStats {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    // "frames N, mean X ms, p99 Y ms, worst Z ms, peak memory M MiB"
    std::string Summary() const;
    size_t Count() const { return samples_.size(); }
    // Milliseconds; 0 with no frames.
    double MeanMs() const;
    double PercentileMs(double fraction) const;
    double WorstMs() const;

private:
    std::vector<double> samples_;
};
