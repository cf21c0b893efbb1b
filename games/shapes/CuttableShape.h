#pragma once
// The asset that describes a cuttable shape and its cut lines: its main shape and one cut path per line
// (start, end, whether it has been used). Nothing at run time reads it; the authoring command writes it
// from an outline.

#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/math/Math.h"

class CuttableShape {
public:
    static constexpr const char* kMenuEntry = "Quillaby/GameComponents/CuttableShape";
    static constexpr const char* kDefaultName = "CuttableShape";

    struct CutPath {
        platform::Vector2 startPoint;
        platform::Vector2 endPoint;
        bool isUsed = false;
    };

    Constants::SHAPES mainShape = Constants::SHAPES::SQUARE;
    std::vector<CutPath> cutPaths;

    // One cut path from every outline point to the outline's middle (the mean of its points), none used.
    // An outline of fewer than three points gives no paths.
    static CuttableShape FromOutline(Constants::SHAPES mainShape,
                                     const std::vector<platform::Vector2>& outline);

    // "x,y x,y ..." (spaces or semicolons between points); null when a point does not read as two numbers.
    static std::optional<std::vector<platform::Vector2>> ParseOutline(const std::string& text);

    std::string ToJson() const;
    // Null with `error` set for text that is not such an asset.
    static std::optional<CuttableShape> FromJson(const std::string& text, std::string* error = nullptr);
};
