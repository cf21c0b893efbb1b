#pragma once
// The cuttable shapes of the shape-cutting game as plain numbers: the outline, the edge points the
// guide paths start from and the centre they meet at, in the shape's own units (1 unit = 100 pixels of
// its picture, origin at the picture's middle). The game builds its shape templates from these rows and
// the asset generator paints the pictures from the same rows, so picture and cut outline always agree.
// Header only and free of engine types, so the asset generator can read it without the game.

#include <array>
#include <cstddef>
#include <span>

namespace cuttable_shapes {

struct Point {
    float x;
    float y;
};

struct Outline {
    const char* name;       // template "CuttableShape_" + name, picture "cut_shape_" + name
    const char* mainShape;  // a Constants::SHAPES name
    unsigned colour;        // 0xRRGGBB the shape is tinted with while the child cuts it
    std::span<const Point> outline;
    std::span<const Point> edgePoints;  // in order along the outline
    Point centre;
};

// Pictures are square canvases of this many pixels at this many pixels per unit.
inline constexpr int kPictureSize = 512;
inline constexpr float kPixelsPerUnit = 100.0f;

inline constexpr std::array<Point, 4> kSquare{{{-2.2f, -2.2f}, {2.2f, -2.2f}, {2.2f, 2.2f}, {-2.2f, 2.2f}}};
inline constexpr std::array<Point, 8> kSquareEdges{{{-2.2f, -2.2f},
                                                    {0.0f, -2.2f},
                                                    {2.2f, -2.2f},
                                                    {2.2f, 0.0f},
                                                    {2.2f, 2.2f},
                                                    {0.0f, 2.2f},
                                                    {-2.2f, 2.2f},
                                                    {-2.2f, 0.0f}}};

inline constexpr std::array<Point, 3> kTriangle{{{-2.4f, -1.8f}, {2.4f, -1.8f}, {0.0f, 2.4f}}};
inline constexpr std::array<Point, 6> kTriangleEdges{
    {{-2.4f, -1.8f}, {0.0f, -1.8f}, {2.4f, -1.8f}, {1.2f, 0.3f}, {0.0f, 2.4f}, {-1.2f, 0.3f}}};

// A regular hexagon of radius 2.3 with a flat top and bottom.
inline constexpr std::array<Point, 6> kHexagon{
    {{-1.15f, -1.992f}, {1.15f, -1.992f}, {2.3f, 0.0f}, {1.15f, 1.992f}, {-1.15f, 1.992f}, {-2.3f, 0.0f}}};

// A circle of radius 2.3 as 24 points from the bottom, counter-clockwise; every third one is an edge point.
inline constexpr std::array<Point, 24> kCircle{{
    {0.0f, -2.3f},      {0.5953f, -2.2216f},  {1.15f, -1.9919f},  {1.6263f, -1.6263f},
    {1.9919f, -1.15f},  {2.2216f, -0.5953f},  {2.3f, 0.0f},       {2.2216f, 0.5953f},
    {1.9919f, 1.15f},   {1.6263f, 1.6263f},   {1.15f, 1.9919f},   {0.5953f, 2.2216f},
    {0.0f, 2.3f},       {-0.5953f, 2.2216f},  {-1.15f, 1.9919f},  {-1.6263f, 1.6263f},
    {-1.9919f, 1.15f},  {-2.2216f, 0.5953f},  {-2.3f, 0.0f},      {-2.2216f, -0.5953f},
    {-1.9919f, -1.15f}, {-1.6263f, -1.6263f}, {-1.15f, -1.9919f}, {-0.5953f, -2.2216f},
}};
inline constexpr std::array<Point, 8> kCircleEdges{{{0.0f, -2.3f},
                                                    {1.6263f, -1.6263f},
                                                    {2.3f, 0.0f},
                                                    {1.6263f, 1.6263f},
                                                    {0.0f, 2.3f},
                                                    {-1.6263f, 1.6263f},
                                                    {-2.3f, 0.0f},
                                                    {-1.6263f, -1.6263f}}};

inline constexpr std::array<Outline, 4> kOutlines{{
    {"square", "SQUARE", 0xFF9F1C, kSquare, kSquareEdges, {0.0f, 0.0f}},
    {"triangle", "TRIANGLE", 0x3FA7F5, kTriangle, kTriangleEdges, {0.0f, -0.4f}},
    {"hexagon", "HEXAGON", 0xB36BFF, kHexagon, kHexagon, {0.0f, 0.0f}},
    {"circle", "CIRCLE", 0x2EC4B6, kCircle, kCircleEdges, {0.0f, 0.0f}},
}};

}  // namespace cuttable_shapes
