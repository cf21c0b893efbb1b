// cuttable_shape: writes a cuttable-shape asset (the editor's "Quillaby/GameComponents/CuttableShape"
// entry) from an outline: one cut path from every outline point to the outline's middle.

#include <cmath>
#include <cstdio>
#include <string>

#include "games/shapes/CuttableShape.h"
#include "platform/storage/Storage.h"

namespace {
// The default file name comes from the same constant that main uses, so the help and the behaviour
// stay in step.
void PrintUsage() {
    std::printf(
        "usage: cuttable_shape --shape NAME --outline \"X,Y X,Y X,Y ...\" [--out FILE]\n"
        "  --shape NAME     the main shape (SQUARE, TRIANGLE, CIRCLE, RECTANGLE, OVAL, DIAMOND, PENTAGON,\n"
        "                   HEXAGON, OCTAGON)\n"
        "  --outline TEXT   the outline's points in order, at least three\n"
        "  --out FILE       where to write the asset (default %s.json)\n",
        CuttableShape::kDefaultName);
}
}  // namespace

// Returns 0 on success or help, 2 for refused input and 1 when the write fails. Every check comes
// before the write, so refused input leaves the output file untouched.
int main(int argc, char** argv) {
    std::string shapeName, outlineText, out = std::string(CuttableShape::kDefaultName) + ".json";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, falls through to the unknown argument branch. A
        // value is taken as it stands, even with leading dashes: "--shape --out" makes the shape
        // name "--out".
        const bool hasValue = i + 1 < argc;
        if (arg == "--shape" && hasValue) {
            shapeName = argv[++i];
        } else if (arg == "--outline" && hasValue) {
            outlineText = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "cuttable_shape: unknown argument %s\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }
    const auto shape = ParseEnum<Constants::SHAPES>(shapeName);
    if (!shape) {
        std::fprintf(stderr, "cuttable_shape: \"%s\" is not a shape name\n", shapeName.c_str());
        return 2;
    }
    const auto outline = CuttableShape::ParseOutline(outlineText);
    // The empty result must be tested first, because size() reads through the optional. Two points
    // would parse but are still refused.
    if (!outline || outline->size() < 3) {
        std::fprintf(stderr, "cuttable_shape: the outline needs at least three points written X,Y\n");
        return 2;
    }
    // Finite points can still sum past the float range (3e38 and 3e38): such a middle is no point.
    const CuttableShape made = CuttableShape::FromOutline(*shape, *outline);
    // One non-finite coordinate in any path refuses the whole asset, so this loop has to finish
    // before anything is written.
    for (const CuttableShape::CutPath& path : made.cutPaths) {
        if (!std::isfinite(path.startPoint.x) || !std::isfinite(path.startPoint.y) ||
            !std::isfinite(path.endPoint.x) || !std::isfinite(path.endPoint.y)) {
            // The test takes the word "wrote" in the output as a sign of success, so this message
            // must not contain it.
            std::fprintf(stderr,
                         "cuttable_shape: the outline's points are too large: its middle is not a finite "
                         "point; nothing written\n");
            return 2;
        }
    }
    std::string error;
    // Failure here returns 1, not 2, so a caller can tell a storage problem from bad input.
    if (!platform::Storage::WriteAllText(out, made.ToJson(), &error)) {
        std::fprintf(stderr, "cuttable_shape: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
