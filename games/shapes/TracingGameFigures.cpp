// The tracing figures as data: the strokes of every digit and lower-case letter, drawn over Andika's
// glyphs, and of the nine shapes, drawn over the pack's shape pictures; and the templates made from them.

#include "games/shapes/TracingGameFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamekit/KitArt.h"
#include "games/shapes/Line.h"
#include "games/shapes/TraceableObject.h"
#include "games/shapes/TracerControlPoint.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"

using platform::Vector2;
using platform::Vector3;

namespace tracefigures {

namespace {

// Builds traceable figures from two constant tables, one of glyph strokes in em units and one of
// shape strokes in picture pixels. At static initialization kRegistrations enters one "trace_"
// template per table row, and the figure is built only when such a template is asked for. The
// glyph and shape builders first bring their anchors into local units around the figure's middle,
// then hand them to BuildFigure for the strokes and points, and last add the two pictures. Targets
// and StrokeCountOf read the same tables, so a new row reaches the templates, the target list and
// the stroke counts together.
constexpr StrokeKind kCurve = StrokeKind::Curve;
constexpr StrokeKind kLine = StrokeKind::Line;

// ---- digits and letters ----

// Anchors in em units of Andika Regular, from the glyph's pen origin on the baseline, y up; each stroke
// runs along the middle of the glyph's ink, in the direction and order a child writes it. Round letters
// start at the top and go anticlockwise; stems go down; a dot is a short downward stroke.
struct GlyphFigure {
    // Also the tail of two keys: 'a' gives the template "trace_a" and the picture "trace_art_a",
    // so both must exist under exactly this character.
    char glyph;
    // In writing order, which becomes the index order in the built figure. Neither this list nor
    // its first stroke may be empty, because BuildGlyphFigure reads the first anchor without a
    // check.
    std::vector<StrokeData> strokes;
};

// clang-format off
const std::vector<GlyphFigure> kGlyphs = {
    {'0', {
        {kCurve, {{0.286, 0.683}, {0.197, 0.656}, {0.125, 0.564}, {0.096, 0.433}, {0.095, 0.292}, {0.119, 0.158}, {0.187, 0.059}, {0.279, 0.03}, {0.368, 0.045}, {0.449, 0.121}, {0.487, 0.247}, {0.493, 0.388}, {0.476, 0.526}, {0.419, 0.636}, {0.329, 0.681}}},
    }},
    {'1', {
        {kLine, {{0.125, 0.59}, {0.308, 0.7}, {0.308, 0.04}}},
        {kLine, {{0.115, 0.042}, {0.5, 0.042}}},
    }},
    {'2', {
        {kCurve, {{0.107, 0.623}, {0.206, 0.673}, {0.309, 0.676}, {0.398, 0.63}, {0.437, 0.568}, {0.432, 0.444}, {0.323, 0.27}, {0.186, 0.132}, {0.075, 0.05}}},
        {kLine, {{0.075, 0.04}, {0.515, 0.04}}},
    }},
    {'3', {
        {kCurve, {{0.118, 0.626}, {0.207, 0.672}, {0.299, 0.682}, {0.403, 0.652}, {0.459, 0.567}, {0.397, 0.445}, {0.319, 0.378}, {0.255, 0.384}}},
        {kCurve, {{0.255, 0.384}, {0.351, 0.394}, {0.409, 0.332}, {0.473, 0.262}, {0.476, 0.154}, {0.402, 0.067}, {0.269, 0.03}, {0.155, 0.054}, {0.081, 0.101}}},
    }},
    {'4', {
        {kLine, {{0.385, 0.7}, {0.062, 0.231}, {0.54, 0.231}}},
        {kLine, {{0.41, 0.71}, {0.41, 0.02}}},
    }},
    {'5', {
        {kLine, {{0.145, 0.69}, {0.135, 0.4}}},
        {kCurve, {{0.135, 0.4}, {0.22, 0.409}, {0.3, 0.407}, {0.402, 0.367}, {0.468, 0.262}, {0.444, 0.123}, {0.356, 0.05}, {0.221, 0.033}, {0.089, 0.078}}},
        {kLine, {{0.14, 0.672}, {0.51, 0.672}}},
    }},
    {'6', {
        {kCurve, {{0.487, 0.638}, {0.393, 0.679}, {0.278, 0.672}, {0.16, 0.58}, {0.105, 0.399}, {0.115, 0.203}, {0.184, 0.074}, {0.301, 0.03}, {0.424, 0.068}, {0.493, 0.179}, {0.477, 0.309}, {0.397, 0.381}, {0.288, 0.393}, {0.196, 0.357}, {0.114, 0.275}}},
    }},
    {'7', {
        {kLine, {{0.065, 0.678}, {0.515, 0.678}}},
        {kCurve, {{0.505, 0.67}, {0.387, 0.492}, {0.288, 0.3}, {0.186, 0.02}}},
    }},
    {'8', {
        {kCurve, {{0.306, 0.685}, {0.188, 0.658}, {0.123, 0.57}, {0.163, 0.439}, {0.278, 0.384}, {0.404, 0.353}, {0.488, 0.243}, {0.445, 0.086}, {0.3, 0.03}, {0.16, 0.07}, {0.093, 0.19}, {0.145, 0.325}, {0.314, 0.382}, {0.436, 0.452}, {0.457, 0.591}, {0.416, 0.648}}},
    }},
    {'9', {
        {kCurve, {{0.446, 0.598}, {0.385, 0.66}, {0.29, 0.683}, {0.179, 0.649}, {0.109, 0.551}, {0.131, 0.401}, {0.282, 0.328}, {0.423, 0.385}, {0.488, 0.48}}},
        {kCurve, {{0.432, 0.616}, {0.492, 0.45}, {0.481, 0.237}, {0.412, 0.098}, {0.308, 0.037}, {0.191, 0.036}, {0.107, 0.09}}},
    }},
    {'a', {
        {kCurve, {{0.42, 0.475}, {0.31, 0.469}, {0.193, 0.435}, {0.124, 0.349}, {0.097, 0.199}, {0.144, 0.055}, {0.229, 0.032}, {0.306, 0.086}, {0.368, 0.184}, {0.43, 0.28}}},
        {kLine, {{0.44, 0.49}, {0.445, 0.22}, {0.48, 0.02}}},
    }},
    {'b', {
        {kLine, {{0.116, 0.77}, {0.12, 0.02}}},
        {kCurve, {{0.125, 0.3}, {0.21, 0.41}, {0.313, 0.463}, {0.409, 0.438}, {0.469, 0.32}, {0.453, 0.142}, {0.365, 0.044}, {0.25, 0.027}, {0.135, 0.045}}},
    }},
    {'c', {
        {kCurve, {{0.418, 0.435}, {0.34, 0.464}, {0.23, 0.457}, {0.137, 0.389}, {0.093, 0.25}, {0.135, 0.103}, {0.254, 0.031}, {0.357, 0.036}, {0.435, 0.076}}},
    }},
    {'d', {
        {kCurve, {{0.44, 0.45}, {0.33, 0.461}, {0.202, 0.446}, {0.119, 0.35}, {0.098, 0.199}, {0.154, 0.063}, {0.23, 0.029}, {0.336, 0.051}, {0.456, 0.144}, {0.445, 0.28}}},
        {kLine, {{0.458, 0.77}, {0.458, 0.22}, {0.49, 0.02}}},
    }},
    {'e', {
        {kCurve, {{0.08, 0.271}, {0.3, 0.271}, {0.43, 0.29}, {0.421, 0.386}, {0.345, 0.459}, {0.223, 0.464}, {0.124, 0.388}, {0.092, 0.23}, {0.137, 0.095}, {0.262, 0.029}, {0.439, 0.056}}},
    }},
    {'f', {
        {kCurve, {{0.364, 0.729}, {0.305, 0.748}, {0.23, 0.737}, {0.181, 0.685}, {0.163, 0.58}, {0.163, 0.3}, {0.163, 0.02}}},
        {kLine, {{0.04, 0.451}, {0.32, 0.451}}},
    }},
    {'g', {
        {kCurve, {{0.42, 0.475}, {0.311, 0.466}, {0.192, 0.437}, {0.12, 0.35}, {0.098, 0.199}, {0.154, 0.063}, {0.229, 0.039}, {0.319, 0.071}, {0.432, 0.148}, {0.43, 0.28}}},
        {kCurve, {{0.44, 0.49}, {0.438, 0.3}, {0.432, 0}, {0.387, -0.141}, {0.288, -0.189}, {0.123, -0.145}}},
    }},
    {'h', {
        {kLine, {{0.116, 0.77}, {0.12, 0.02}}},
        {kCurve, {{0.125, 0.31}, {0.209, 0.41}, {0.313, 0.463}, {0.412, 0.441}, {0.461, 0.33}, {0.463, 0.02}}},
    }},
    {'i', {
        {kLine, {{0.138, 0.49}, {0.138, 0.02}}},
        {kLine, {{0.138, 0.695}, {0.138, 0.645}}},
    }},
    {'j', {
        {kCurve, {{0.153, 0.49}, {0.153, 0.2}, {0.14, -0.099}, {0.088, -0.17}, {0.026, -0.188}, {-0.071, -0.166}}},
        {kLine, {{0.153, 0.695}, {0.153, 0.645}}},
    }},
    {'k', {
        {kLine, {{0.116, 0.77}, {0.116, 0.02}}},
        {kLine, {{0.45, 0.485}, {0.19, 0.28}, {0.43, 0.02}}},
    }},
    {'l', {
        {kLine, {{0.138, 0.77}, {0.138, 0.02}}},
    }},
    {'m', {
        {kLine, {{0.125, 0.49}, {0.131, 0.02}}},
        {kCurve, {{0.136, 0.38}, {0.224, 0.433}, {0.285, 0.461}, {0.365, 0.454}, {0.425, 0.351}, {0.416, 0.02}}},
        {kCurve, {{0.42, 0.38}, {0.506, 0.432}, {0.566, 0.46}, {0.654, 0.453}, {0.7, 0.35}, {0.702, 0.02}}},
    }},
    {'n', {
        {kLine, {{0.12, 0.49}, {0.125, 0.02}}},
        {kCurve, {{0.13, 0.38}, {0.239, 0.431}, {0.332, 0.465}, {0.42, 0.44}, {0.466, 0.33}, {0.468, 0.02}}},
    }},
    {'o', {
        {kCurve, {{0.272, 0.468}, {0.193, 0.446}, {0.129, 0.387}, {0.096, 0.3}, {0.094, 0.204}, {0.122, 0.113}, {0.185, 0.049}, {0.265, 0.027}, {0.346, 0.04}, {0.416, 0.091}, {0.457, 0.174}, {0.464, 0.269}, {0.444, 0.362}, {0.388, 0.434}, {0.311, 0.467}}},
    }},
    {'p', {
        {kLine, {{0.12, 0.49}, {0.121, -0.22}}},
        {kCurve, {{0.125, 0.38}, {0.236, 0.433}, {0.34, 0.466}, {0.429, 0.422}, {0.478, 0.28}, {0.444, 0.113}, {0.346, 0.035}, {0.224, 0.047}, {0.13, 0.09}}},
    }},
    {'q', {
        {kCurve, {{0.42, 0.475}, {0.311, 0.466}, {0.192, 0.437}, {0.12, 0.35}, {0.098, 0.199}, {0.157, 0.065}, {0.23, 0.031}, {0.329, 0.059}, {0.432, 0.151}, {0.43, 0.28}}},
        {kLine, {{0.434, 0.49}, {0.434, -0.22}}},
    }},
    {'r', {
        {kLine, {{0.12, 0.49}, {0.121, 0.02}}},
        {kCurve, {{0.125, 0.32}, {0.214, 0.416}, {0.297, 0.459}, {0.356, 0.444}, {0.387, 0.372}}},
    }},
    {'s', {
        {kCurve, {{0.395, 0.403}, {0.313, 0.461}, {0.205, 0.465}, {0.126, 0.417}, {0.118, 0.32}, {0.235, 0.258}, {0.346, 0.215}, {0.385, 0.127}, {0.35, 0.063}, {0.247, 0.027}, {0.144, 0.045}, {0.073, 0.086}}},
    }},
    {'t', {
        {kCurve, {{0.158, 0.63}, {0.158, 0.3}, {0.163, 0.1}, {0.206, 0.039}, {0.279, 0.03}, {0.358, 0.059}}},
        {kLine, {{0.035, 0.451}, {0.34, 0.451}}},
    }},
    {'u', {
        {kCurve, {{0.116, 0.49}, {0.121, 0.3}, {0.128, 0.129}, {0.189, 0.038}, {0.288, 0.037}, {0.365, 0.087}, {0.435, 0.17}, {0.455, 0.32}, {0.455, 0.49}}},
        {kLine, {{0.455, 0.49}, {0.455, 0.2}, {0.49, 0.02}}},
    }},
    {'v', {
        {kLine, {{0.068, 0.49}, {0.262, 0.02}, {0.455, 0.49}}},
    }},
    {'w', {
        {kLine, {{0.072, 0.49}, {0.208, 0.02}, {0.379, 0.48}, {0.55, 0.02}, {0.686, 0.49}}},
    }},
    {'x', {
        {kLine, {{0.104, 0.49}, {0.422, 0.02}}},
        {kLine, {{0.426, 0.49}, {0.106, 0.02}}},
    }},
    {'y', {
        {kLine, {{0.072, 0.49}, {0.265, 0.04}}},
        {kCurve, {{0.452, 0.49}, {0.34, 0.19}, {0.232, -0.1}, {0.159, -0.177}, {0.083, -0.185}, {0.014, -0.176}}},
    }},
    {'z', {
        {kLine, {{0.075, 0.465}, {0.43, 0.465}, {0.07, 0.035}, {0.455, 0.035}}},
    }},
};
// clang-format on

// Local units per em of the figures. The glyph pictures ("trace_art_" + glyph) are drawn at this size
// with their pivot on the glyph's pen origin on the baseline.
constexpr float kUnitsPerEm = 10.0f;
// Orders: the outline, then the paint (3, the blotches), then the filled figure above it.
constexpr int kOutlineOrder = 1;
constexpr int kFilledOrder = 4;

// Turns one glyph row into a figure whose local zero is the middle of its strokes. The strokes and
// both pictures are shifted by the same amount, so the dotted path stays on the ink. The row
// itself is left as it is and can serve the next build.
platform::GameObject* BuildGlyphFigure(const GlyphFigure& figure, platform::Transform* parent) {
    // Centred on the middle of its strokes.
    Vector2 lo = figure.strokes.front().anchors.front();
    // The box starts from a real anchor and not from zero; otherwise the pen origin would count as
    // part of the glyph. For 'l' that would pull the centre from (0.138, 0.395) to (0.069, 0.385).
    Vector2 hi = lo;
    // The box spans the anchors alone, so a curve that bulges past its anchors does not widen it.
    // Descenders count through their negative y: 'j' runs from -0.188 to 0.695, which puts its
    // centre at y 0.2535.
    for (const StrokeData& s : figure.strokes) {
        for (Vector2 a : s.anchors) {
            lo = Vector2(std::min(lo.x, a.x), std::min(lo.y, a.y));
            hi = Vector2(std::max(hi.x, a.x), std::max(hi.y, a.y));
        }
    }
    const Vector2 centre = (lo + hi) * 0.5f;
    // A copy, since the table is constant and shared by every build of this glyph.
    std::vector<StrokeData> strokes = figure.strokes;
    for (StrokeData& s : strokes) {
        // Subtract first, then scale, as the centre is still in em units. For 'l' the ends (0.138,
        // 0.77) and (0.138, 0.02) become (0, 3.75) and (0, -3.75).
        for (Vector2& a : s.anchors) a = (a - centre) * kUnitsPerEm;
    }
    // Where the pen origin lands after the same shift and scale: (0 - centre) * 10, for 'l'
    // (-1.38, -3.95). The pictures have their pivot on the pen origin, so placing them here lines
    // them up with the strokes.
    const Vector2 origin = centre * -kUnitsPerEm;

    // The name equals the template key this figure is registered under. BuildFigure always adds
    // the TraceableObject, so the lookup on the next line finds it.
    platform::GameObject* root = BuildFigure(std::string("trace_") + figure.glyph, parent, strokes);
    auto* traceable = root->GetComponent<TraceableObject>();
    const std::string picture = std::string("trace_art_") + figure.glyph;
    const Vector3 at(origin.x, origin.y, 0.0f);
    // Outline and filled figure are the same picture at the same place; only the order and the
    // tint differ. Order 1 keeps this one under the paint, order 4 puts the other over it.
    platform::SpriteRenderer* outline =
        kit::PictureChild(root->transform(), "Outline", picture, at, 1.0f, kOutlineOrder);
    platform::SpriteRenderer* filled =
        kit::PictureChild(root->transform(), "OutlineFilled", picture, at, 1.0f, kFilledOrder);
    // Tinted black, the upper copy is the silhouette that hides the outline and the paint beneath
    // it.
    filled->color = platform::Color::Black();
    // BuildFigure knows nothing of pictures, so these two references have to be filled in here
    // before the figure is handed out.
    traceable->objectOutline = outline->gameObject();
    traceable->objectOutlineFilled = filled->gameObject();
    return root;
}

// ---- shapes ----

// Anchors in pixels of the pack's shape pictures (x right, y down from the top-left), on the middle of
// their outline. Polygons start at a top corner and go round in one stroke; a square or rectangle goes
// across first, the others set off down the left side. Circles start at the top and go anticlockwise.
// Each stroke stops a little short of its start, so its end is never taken for its beginning.
struct ShapeFigure {
    // The target's name as Targets returns it, and the tail of both the "trace_" template key and
    // the "shape_" picture key.
    const char* name;
    float width, height;  // the picture's size in pixels
    // One stroke per shape, in picture pixels. The gap before the start is small but real: the
    // square ends at (14, 40) after starting at (14, 14), 26 pixels or about 0.8 local units
    // apart.
    std::vector<StrokeData> strokes;
};

constexpr float kShapeScale = 3.1f;  // the 256-pixel shapes are 2.56 units wide at scale 1
// Together with kShapeScale this gives 0.031 local units per pixel. The pictures are scaled by
// kShapeScale too, so changing it moves strokes and pictures together, while changing this one
// alone would pull them apart.
constexpr float kPixelsPerUnit = 100.0f;

// Gives one open Curve stroke in picture pixels, with (cx, cy) as the centre and rx and ry as the
// half axes. The radii belong to the middle of the drawn outline, not to its outer edge.
StrokeData Ellipse(float cx, float cy, float rx, float ry) {
    StrokeData s{kCurve, {}};
    // From the top, anticlockwise, to 10 degrees short of the top.
    constexpr int kSteps = 14;
    // The end is included, so 14 steps give 15 anchors, 25 degrees apart: 90, 115 and so on to
    // 440, which is 80 degrees after a full turn.
    for (int i = 0; i <= kSteps; ++i) {
        const float a =
            (90.0f + 350.0f * static_cast<float>(i) / kSteps) * std::numbers::pi_v<float> / 180.0f;
        // The sine is subtracted because picture y runs down. The circle therefore starts at (128,
        // 14), its top, and the next anchor at 115 degrees lies to the left, which makes the
        // direction anticlockwise on screen.
        s.anchors.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
    return s;
}

// clang-format off
const std::vector<ShapeFigure> kShapes = {
    {"circle", 256, 256, {Ellipse(128, 128, 114, 114)}},
    {"square", 256, 256, {{kLine, {{14, 14}, {242, 14}, {242, 242}, {14, 242}, {14, 40}}}}},
    {"triangle", 256, 256, {{kLine, {{128, 16.8f}, {14, 242}, {242, 242}, {139.4f, 39.3f}}}}},
    {"rectangle", 320, 200, {{kLine, {{14, 30}, {306, 30}, {306, 170}, {14, 170}, {14, 54}}}}},
    {"oval", 320, 220, {Ellipse(160, 110, 146, 96)}},
    {"diamond", 256, 256, {{kLine, {{128, 14}, {39.1f, 128}, {128, 242}, {216.9f, 128}, {138.7f, 27.7f}}}}},
    {"pentagon", 256, 256, {{kLine, {{128, 20.8f}, {19.6f, 99.6f}, {61, 227.1f}, {195, 227.1f}, {236.4f, 99.6f},
                                     {138.8f, 28.7f}}}}},
    {"hexagon", 256, 256, {{kLine, {{71, 29.3f}, {14, 128}, {71, 226.7f}, {185, 226.7f}, {242, 128},
                                    {185, 29.3f}, {84.7f, 29.3f}}}}},
    {"octagon", 256, 256, {{kLine, {{84.4f, 22.7f}, {22.7f, 84.4f}, {22.7f, 171.6f}, {84.4f, 233.3f},
                                    {171.6f, 233.3f}, {233.3f, 171.6f}, {233.3f, 84.4f}, {171.6f, 22.7f},
                                    {97.5f, 22.7f}}}}},
};
// clang-format on

platform::GameObject* BuildShapeFigure(const ShapeFigure& figure, platform::Transform* parent) {
    // Copied for the same reason as the glyph strokes: the conversion below overwrites the anchors
    // in place.
    std::vector<StrokeData> strokes = figure.strokes;
    // 3.1 / 100 = 0.031, so a 256-pixel picture is about 7.94 local units wide.
    const float toLocal = kShapeScale / kPixelsPerUnit;
    for (StrokeData& s : strokes) {
        // Centred on the middle of the picture, not on the box of the strokes as glyphs are, and y
        // is flipped to point up. The square's first corner (14, 14) becomes (-3.534, 3.534). The
        // triangle's anchors reach from y 3.447 down to -3.534, so they sit slightly off centre,
        // just as its picture does.
        for (Vector2& a : s.anchors)
            a = Vector2((a.x - figure.width * 0.5f) * toLocal, (figure.height * 0.5f - a.y) * toLocal);
    }
    platform::GameObject* root = BuildFigure(std::string("trace_") + figure.name, parent, strokes);
    auto* traceable = root->GetComponent<TraceableObject>();
    const std::string picture = std::string("shape_") + figure.name;
    // No offset is needed, because the anchors are already measured from the middle of the
    // picture. This relies on the shape pictures having their pivot there.
    platform::SpriteRenderer* outline =
        kit::PictureChild(root->transform(), "Outline", picture, {}, kShapeScale, kOutlineOrder);
    platform::SpriteRenderer* filled =
        kit::PictureChild(root->transform(), "OutlineFilled", picture, {}, kShapeScale, kFilledOrder);
    // Same layering as for glyphs: the black copy covers the outline and paint until it is
    // changed.
    filled->color = platform::Color::Black();
    traceable->objectOutline = outline->gameObject();
    traceable->objectOutlineFilled = filled->gameObject();
    return root;
}

// Registers a builder for every row of both tables in its constructor. The registrars are kept as
// a member, so they live as long as the object that holds them.
struct Registrations {
    std::vector<platform::TemplateRegistrar> templates;
    Registrations() {
        for (const GlyphFigure& g : kGlyphs) {
            // The address of the table element itself, not of a loop copy. It stays valid for
            // later builds because the table is a constant vector that never grows; the builder
            // must not capture anything that ends with this constructor.
            const GlyphFigure* figure = &g;
            templates.emplace_back(std::string("trace_") + g.glyph, [figure](platform::Transform* parent) {
                return BuildGlyphFigure(*figure, parent);
            });
        }
        for (const ShapeFigure& s : kShapes) {
            // Points into kShapes under the same condition as the glyph pointer above.
            const ShapeFigure* figure = &s;
            templates.emplace_back(std::string("trace_") + s.name, [figure](platform::Transform* parent) {
                return BuildShapeFigure(*figure, parent);
            });
        }
    }
};
// Exists for the work of its constructor. It must stay below kGlyphs and kShapes: objects in one
// source file are initialized in the order of their definitions, and further up it would loop over
// tables not yet built.
const Registrations kRegistrations;

}  // namespace

// Builds the part that glyphs and shapes share: a root with a TraceableObject, one child per
// stroke under "Strokes", and the points along them. The anchors must already be in the root's
// local units, since nothing is scaled or centred here. The outline pictures are left to the
// caller.
platform::GameObject* BuildFigure(const std::string& name, platform::Transform* parent,
                                  const std::vector<StrokeData>& strokes) {
    platform::GameObject* root = platform::GameObject::Create(name, parent);
    auto* figure = root->AddComponent<TraceableObject>();
    // Both template keys are set before BuildPointsFromCurves runs at the end, so the component is
    // fully set up by then.
    figure->TracePointPrefab = TracerControlPoint::kTemplate;
    figure->linePrefab = Line::kTemplate;
    platform::GameObject* all = platform::GameObject::Create("Strokes", root->transform());
    for (size_t i = 0; i < strokes.size(); ++i) {
        platform::GameObject* strokeObject =
            platform::GameObject::Create("Stroke" + std::to_string(i), all->transform());
        auto* stroke = strokeObject->AddComponent<StrokePath>();
        // Line strokes get a control length of zero, and get it before their anchors are handed
        // over. Curve strokes keep the path's own default.
        if (strokes[i].kind == StrokeKind::Line) stroke->path.SetAutoControlLength(0.0f);
        stroke->path.SetAnchors(strokes[i].anchors);
        // The curves and pathParents lists run in parallel: entry i of each belongs to stroke i.
        // Anything added to one needs its partner in the other.
        figure->curves.emplace_back(stroke);
        figure->pathParents.emplace_back(platform::GameObject::Create("Points", strokeObject->transform()));
    }
    // Called once after the loop, when every stroke has its path and its "Points" parent.
    figure->BuildPointsFromCurves();
    return root;
}

// Digits come first, then letters, then shapes, in table order. Putting "trace_" before an entry
// gives its template key, such as "trace_7" or "trace_oval". The tables are filled during static
// initialization, so a call from another file's static initializer could find them still empty.
std::vector<std::string> Targets() {
    std::vector<std::string> out;
    // The pair (1, glyph) builds a string of one character.
    for (const GlyphFigure& g : kGlyphs) out.emplace_back(1, g.glyph);
    for (const ShapeFigure& s : kShapes) out.emplace_back(s.name);
    return out;
}

// Looks the target up in the glyphs, then in the shapes, by exact, case-sensitive text: "5" gives
// 3, "square" gives 1. An empty or unknown target, "A" for instance, gives 0, so callers can tell
// it from a real figure.
int StrokeCountOf(const std::string& target) {
    for (const GlyphFigure& g : kGlyphs)
        if (target.size() == 1 && target[0] == g.glyph) return static_cast<int>(g.strokes.size());
    for (const ShapeFigure& s : kShapes)
        if (target == s.name) return static_cast<int>(s.strokes.size());
    return 0;
}

}  // namespace tracefigures
