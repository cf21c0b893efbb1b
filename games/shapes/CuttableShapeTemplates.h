#pragma once
// The templates of the cuttable shapes ("CuttableShape_" + a row name of CuttableShapeOutlines.h): the
// tinted picture with its outline, the edge points and centre with their dots and dotted guides, and
// the guide paths.

#include <string>
#include <vector>

#include "games/shapes/CuttableShapeOutlines.h"

namespace cuttable_shapes {

inline constexpr const char* kTemplatePrefix = "CuttableShape_";
inline constexpr const char* kPicturePrefix = "cut_shape_";
inline constexpr const char* kPointPicture = "cut_point";
inline constexpr float kShapeScale = 1.2f;  // the templates' own scale
inline constexpr float kPointBox = 0.8f;    // side of a control point's box, in shape units
inline constexpr int kShapeOrder = 10;      // sorting order of the picture (and so of its pieces)

std::string TemplateKey(const Outline& row);
// Every cuttable shape's template key, in table order.
std::vector<std::string> TemplateKeys();
// The row a template key was made from, or null for a key that is not one of ours.
const Outline* OutlineOf(const std::string& templateKey);

}  // namespace cuttable_shapes
