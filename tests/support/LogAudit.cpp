/*
 * Sorts the lines of a captured log into lists that a test can check. Each query walks the capture
 * anew from the starting index, so lines logged after the audit was made are seen, and Allow or
 * From affect later queries only. Allowed fragments are left out everywhere but in Matching, which
 * returns them too. The capture is held by reference and must outlive the audit.
 */
#include "support/LogAudit.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {
std::string Lower(std::string s) {
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

LogAudit& LogAudit::Allow(std::string fragment) {
    allowed_.push_back(std::move(fragment));
    return *this;
}

LogAudit& LogAudit::From(std::size_t firstLine) {
    // A second call replaces the start, whereas Allow adds up. An index past the end gives empty
    // lists.
    from_ = firstLine;
    return *this;
}

bool LogAudit::IsMissingAsset(const std::string& text) {
    // The loaders' own wordings: "Audio Asset does not exist", "Image asset does not exist: ",
    // "Voice Asset Does Not Exist For: ", "Asset does not exist ", and a clip that never arrived.
    const std::string lower = Lower(text);
    // The text has been lowered, so new fragments must be written in lower case or they will never
    // match.
    for (const char* fragment : {"does not exist", "null audio", "null audioclip", "failed to load file"})
        if (lower.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogAudit::Allowed(const std::string& text) const {
    // Unlike the missing-asset test, this comparison is case-sensitive.
    return std::any_of(allowed_.begin(), allowed_.end(),
                       [&](const std::string& f) { return text.find(f) != std::string::npos; });
}

std::vector<std::string> LogAudit::Errors() const {
    std::vector<std::string> out;
    const auto& lines = log_.lines();
    for (std::size_t i = from_; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // Relies on LogLevel being ordered by severity. The level is put in front because the list
        // can mix several.
        if (line.level >= platform::LogLevel::Error && !Allowed(line.text))
            out.push_back(std::string(platform::ToString(line.level)) + ": " + line.text);
    }
    return out;
}

std::vector<std::string> LogAudit::MissingAssets() const {
    std::vector<std::string> out;
    const auto& lines = log_.lines();
    for (std::size_t i = from_; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // Tested from Warning upwards, so a missing asset logged as an error appears here as well
        // as in Errors().
        if (line.level >= platform::LogLevel::Warning && IsMissingAsset(line.text) && !Allowed(line.text))
            out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogAudit::Warnings() const {
    std::vector<std::string> out;
    const auto& lines = log_.lines();
    for (std::size_t i = from_; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // Exactly Warning, so this list never overlaps Errors(), though it does include
        // missing-asset warnings.
        if (line.level == platform::LogLevel::Warning && !Allowed(line.text)) out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogAudit::Matching(const std::string& fragment) const {
    std::vector<std::string> out;
    const auto& lines = log_.lines();
    for (std::size_t i = from_; i < lines.size(); ++i)
        if (lines[i].text.find(fragment) != std::string::npos) out.push_back(lines[i].text);
    return out;
}

std::string LogAudit::Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

}  // namespace testing_support
