#pragma once
// What a child sees in one frame, as boxes in screen pixels rather than pixels: every visible text with
// the box, ribbon or bubble that holds it, the banners, the star row and the answer tiles; and the faults
// among them: a text over another text, a banner or the star row, a holder drawn over a text, a text out
// of its holder or (sized to fit) out of its own box, a text over a picture of its own tile (a name over
// the face it labels), a text or tile cut by the screen's edge while it stands still, a tile that takes
// touches and shows nothing; a face standing in a contrast below 3:1 with what it is drawn on, or (at
// 1280x720) smaller than 40 pixels. Items of one screen that cross while one of them moves (has moved in the
// last half second) are that screen's own choreography (a letter flying into its word), and two in motion
// (balloons rising past each other) its depth; but an item that keeps travelling across the screen is looked
// at against what stands there, and may pass only behind it (under the star row, a tile, or a text whose own
// card hides it there). Items of two screens (the next game sliding under the praise banner) and items
// standing still are always looked at.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace testing_support {

struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, y up
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool Empty() const { return Width() < 1.0f || Height() < 1.0f; }
    // Overlap of both sides by more than `slack` pixels.
    bool Overlaps(const ScreenBox& o, float slack = 0.0f) const;
    bool Inside(const ScreenBox& o, float slack = 0.0f) const;
    ScreenBox Intersect(const ScreenBox& o) const;
    float Area() const { return Empty() ? 0.0f : Width() * Height(); }
};

struct LayoutItem {
    enum class Kind { Text, Holder, Banner, StarRow, Tile };
    Kind kind = Kind::Text;
    std::string name;  // what a report shows: its text or its object path
    ScreenBox box;
    const platform::GameObject* object = nullptr;
    std::uint64_t id = 0;  // the object's instance id: the same thing in two frames
    // Draw order among the drawn items (screen canvases above the world); larger is drawn later.
    double drawOrder = 0;
    // The screen it belongs to (a game, the topics, the book), or its top object: a screen's own items
    // may pass over each other while they move, as its choreography has them.
    std::uint64_t screen = 0;
    int holder = -1;      // texts: index of the item holding it, or -1
    bool inTile = false;  // holders: the body of a tile (the tile itself is the item to name)
    // Texts sized to fit their box: the box they must fit (empty otherwise).
    ScreenBox ownBox;
    bool blank = false;    // tiles: no face (no text, no picture besides the tile itself)
    bool touches = false;  // tiles: a collider and a touch or drag component that are on
};

// A face a child reads or counts: a tile's letter, digit, word, shape or picture, or a text in the
// character's thought bubble; with its height and, for letters, digits, words and shapes, its contrast
// with what is drawn under it (WCAG ratio of the drawn colours: both frames rendered, the face hidden in
// one).
struct FaceLook {
    std::string name;
    std::uint64_t id = 0;
    ScreenBox box;
    float height = 0;  // pixels: a line of the text's ink, or the picture's box
    bool measured = false;
    float contrast = 0;
    std::string colours;  // "#RRGGBB on #RRGGBB": the face's core and what lies under it
};

struct ScreenFrame {
    int width = 0;
    int height = 0;
    std::vector<LayoutItem> items;
    std::vector<FaceLook> faces;
    std::vector<std::string> textsOverOwnPicture;  // "text [box] over picture [box]", one a line
};

// The frame as drawn after the last step; `measureFaces` also renders it (twice) for the faces' contrast.
ScreenFrame CaptureScreenFrame(bool measureFaces = true);

// WCAG contrast ratio of two opaque colours (1 to 21).
float ContrastRatio(float r0, float g0, float b0, float r1, float g1, float b1);
inline constexpr float kMinFaceContrast = 3.0f;
// At 1280x720 a face stands at least this many pixels high.
inline constexpr float kMinFacePixels = 40.0f;
// How a fault of a face below kMinFacePixels begins.
inline constexpr const char* kSmallFaceRule = "face smaller than 40 px";

// Which items keep travelling: fed the looks half a second apart (each with the frame one step before it),
// it names the items that came in moving across the screen's edge and whose centre has moved between
// every two looks since (a balloon rising, a pony hopping across); not a tile that drops in or stands
// before it flies, nor one being dragged.
class TravelWatch {
public:
    void Look(const ScreenFrame& look, const ScreenFrame& stepBefore);
    const std::set<std::uint64_t>& travelling() const { return travelling_; }
    static std::uint64_t KeyOf(const LayoutItem& item) { return item.id * 8 + static_cast<int>(item.kind); }
    // Moving at this many looks since it came makes a traveller.
    static constexpr int kLooks = 2;

private:
    std::map<std::uint64_t, ScreenBox> last_;
    std::map<std::uint64_t, int> streak_;
    std::set<std::uint64_t> travelling_;
};

// The faults of `now`. `before` is the frame one step earlier, which tells items in motion (sliding in,
// popping) from those standing; `earlier` a frame some time before (half a second in the tour): an item
// cut by the screen's edge is a fault only when it stood there then too, so a slow walker coming in is
// not one. `travelling` holds the keys (TravelWatch::KeyOf) of the items that keep travelling. Each fault
// is one line naming the items.
std::vector<std::string> LayoutFaults(const ScreenFrame& now, const ScreenFrame& before,
                                      const ScreenFrame& earlier,
                                      const std::set<std::uint64_t>& travelling = {});

}  // namespace testing_support
