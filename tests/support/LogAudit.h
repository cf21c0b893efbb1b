#pragma once
// What a whole play-through must not leave in the log: errors, exceptions, and warnings of an asset the
// game asked for and did not find (a sound, voice or picture key missing from the pack). Lines that a
// test expects (a queued game not built yet) are let through by fragment.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace testing_support {

class LogAudit {
public:
    explicit LogAudit(const platform::LogCapture& log) : log_(log) {}

    // A line holding this fragment is not a problem.
    LogAudit& Allow(std::string fragment);
    // Only lines from this index on are looked at (the log's length at some earlier moment).
    LogAudit& From(std::size_t firstLine);

    // Errors and exceptions not allowed.
    std::vector<std::string> Errors() const;
    // Warnings of a missing asset not allowed.
    std::vector<std::string> MissingAssets() const;
    // Every warning not allowed (a normal run logs none).
    std::vector<std::string> Warnings() const;
    // Lines holding the fragment (any level), in order.
    std::vector<std::string> Matching(const std::string& fragment) const;

    // One line per entry, for a failure message.
    static std::string Join(const std::vector<std::string>& lines);
    // Whether a log line tells of an asset that was asked for and is not there.
    static bool IsMissingAsset(const std::string& text);

private:
    bool Allowed(const std::string& text) const;

    const platform::LogCapture& log_;
    std::vector<std::string> allowed_;
    std::size_t from_ = 0;
};

}  // namespace testing_support
