// The cuttable-shape asset: made from an outline, written and read as JSON.

#include "games/shapes/CuttableShape.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

// Makes one unused cut from each corner to the average of all corners. A square (0,0), (2,0),
// (2,2), (0,2) has its middle at (1,1) and gets four cuts ending there. Fewer than three points
// enclose no area, so the result keeps its shape but has no cuts.
CuttableShape CuttableShape::FromOutline(Constants::SHAPES mainShape,
                                         const std::vector<platform::Vector2>& outline) {
    CuttableShape asset;
    asset.mainShape = mainShape;
    if (outline.size() < 3) return asset;
    platform::Vector2 middle;
    for (const platform::Vector2& p : outline) middle = middle + p;
    middle = middle / static_cast<float>(outline.size());
    for (const platform::Vector2& p : outline) asset.cutPaths.push_back({p, middle, false});
    return asset;
}

// Reads points written as x,y and separated by spaces, semicolons, tabs or line breaks: "0,0;2,0"
// gives two points. One malformed point rejects the whole text, while empty text gives an empty
// list and not a failure.
std::optional<std::vector<platform::Vector2>> CuttableShape::ParseOutline(const std::string& text) {
    std::vector<platform::Vector2> points;
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ';' || c == '\t' || c == '\n') c = ' ';
    std::istringstream words(spaced);
    std::string word;
    while (words >> word) {
        // The split is at the first comma, so "1,2,3" leaves "2,3" as the second number and is
        // rejected below. A space after the comma fails too, because "1," then stands as a word of
        // its own.
        const size_t comma = word.find(',');
        if (comma == std::string::npos) return std::nullopt;
        const std::string xs = word.substr(0, comma), ys = word.substr(comma + 1);
        char* end = nullptr;
        const float x = std::strtof(xs.c_str(), &end);
        // The whole piece must be a number: strtof stops at the first character it can't use, so
        // "2x" leaves end short of the terminator. An empty piece would pass that test and is
        // checked separately. The finite check turns away "inf", "nan" and values too large for a
        // float.
        if (xs.empty() || *end != '\0' || !std::isfinite(x)) return std::nullopt;
        const float y = std::strtof(ys.c_str(), &end);
        if (ys.empty() || *end != '\0' || !std::isfinite(y)) return std::nullopt;
        points.emplace_back(x, y);
    }
    return points;
}

std::string CuttableShape::ToJson() const {
    // Started as an array so that a shape without cuts is written as [] and not null, which
    // FromJson would refuse.
    json paths = json::array();
    for (const CutPath& path : cutPaths) {
        paths.push_back({{"startPoint", {path.startPoint.x, path.startPoint.y}},
                         {"endPoint", {path.endPoint.x, path.endPoint.y}},
                         {"isUsed", path.isUsed}});
    }
    const json asset = {{"name", kDefaultName}, {"mainShape", ToString(mainShape)}, {"cutPaths", paths}};
    return asset.dump(2) + "\n";
}

namespace {
// Accepts exactly two numbers, the form ToJson writes, and leaves the output untouched on failure.
bool ReadPoint(const json& j, platform::Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

// Returns nothing at the first problem and puts the reason in error if the caller passed one. On
// success error is not written, so callers should go by the result. The stored name is not read
// back.
std::optional<CuttableShape> CuttableShape::FromJson(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<CuttableShape> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns off exceptions, so malformed text comes back as a discarded value
    // that the next line catches.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    CuttableShape asset;
    // The type is tested before the text is taken, because get would throw on a value that isn't a
    // string.
    const auto shape = j.contains("mainShape") && j["mainShape"].is_string()
                           ? ParseEnum<Constants::SHAPES>(j["mainShape"].get<std::string>())
                           : std::nullopt;
    if (!shape) return fail("mainShape is not a shape name");
    asset.mainShape = *shape;
    if (!j.contains("cutPaths") || !j["cutPaths"].is_array()) return fail("cutPaths is not a list");
    for (const json& p : j["cutPaths"]) {
        CutPath path;
        // Presence is checked before the keys are read, since indexing a const JSON object with a
        // missing key is undefined.
        if (!p.is_object() || !p.contains("startPoint") || !p.contains("endPoint") ||
            !ReadPoint(p["startPoint"], path.startPoint) || !ReadPoint(p["endPoint"], path.endPoint))
            return fail("a cut path lacks its start or end point");
        // This field is optional: if it is missing or not a boolean, such as the number 1, the cut
        // counts as unused and the file is still accepted.
        path.isUsed = p.contains("isUsed") && p["isUsed"].is_boolean() && p["isUsed"].get<bool>();
        asset.cutPaths.push_back(path);
    }
    return asset;
}
