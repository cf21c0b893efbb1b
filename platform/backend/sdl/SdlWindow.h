#pragma once
// The desktop window: SDL2 window and renderer (GL where a GPU is behind it, else SDL's software
// renderer), touch, mouse, text and key events fed to Input, draw lists drawn with SDL_RenderGeometry.
// Sprite masks are composed in render targets with SDL's standard blend modes, so every renderer with
// targets draws them; one without targets gets masked frames drawn by the CPU rasteriser instead.

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/sdl/PictureQuad.h"
#include "platform/backend/sdl/StillPrefix.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// One screen-aligned quad of a draw item, drawn as a rectangle copy.
struct SdlCopyRect {
    SDL_Rect source;   // texels
    SDL_FRect target;  // whole pixels, y down
    int flip;          // SDL_RendererFlip
    SDL_Color color;
};

// Null with `error` set to one line saying why (no display, no renderer) when the window cannot open.
std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error);

class SdlWindow : public Window {
public:
    ~SdlWindow() override;

    bool PollEvents() override;
    // Draws and presents the frame, or presents nothing new when it is the frame already shown; either
    // way it keeps a 60 Hz pace (the display's, or its own where the renderer has no vsync).
    void Present(const RenderFrame& frame) override;
    bool SaveScreenshot(const std::string& path) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool headless() const override { return false; }
    float lastFrameSeconds() const override { return frameSeconds_; }
    const char* rendererName() const override { return software_ ? "software" : "gl"; }

    // Pixels of the last frame as this window shows it (RGBA, top row first).
    std::vector<std::uint8_t> ReadPixels();
    // True when masks are composed in render targets; false when such frames are drawn on the CPU.
    bool gpuMasks() const { return gpuMasks_; }
    // Frames drawn and presented since the window opened (an unchanged frame is not counted).
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // Frames drawn over the still start of their draw order kept from an earlier frame.
    std::int64_t stillReuses() const { return stillReuses_; }
    // For tests: while a colour is set, each frame is drawn whole over it, filled into the window and every
    // target first (the still layer is made again), so a pixel left out that nothing drawn later covers
    // shows it.
    void PoisonTargets(std::optional<SDL_Color> colour) {
        poison_ = colour;
        redraw_ = true;
    }
    // For tests: whether the software renderer leaves out the parts of pictures that later ones cover
    // (pictures covered whole are left out either way).
    void LeaveOutCoveredParts(bool on) {
        leaveOutCovered_ = on;
        redraw_ = true;
    }

private:
    friend std::unique_ptr<Window> CreateSdlWindow(const WindowSettings&, std::string&);
    SdlWindow() = default;
    void UpdateSize();
    SDL_Texture* Upload(Texture& texture);
    // Marks each item's box and what it shows; returns the regions that differ from the frame drawn last
    // (the whole window when its pixels were lost or the frame's size, colour or camera changed).
    std::vector<SDL_Rect> Damage(const RenderFrame& frame);
    void DrawFrame(const RenderFrame& frame, const std::vector<SDL_Rect>& damage);
    void DrawRegion(const RenderFrame& frame, const SDL_Rect& region);
    void Target(SDL_Texture* texture, const SDL_Rect& clip);
    void DrawListItems(const platform::DrawList& list, const ViewTransform& view,
                       const std::vector<SDL_Rect>& rects);
    void DrawItems(const platform::DrawList& list, const std::vector<std::uint32_t>& items,
                   const ViewTransform& view, bool asMask);
    void CopyPart(const DrawItem& item, SDL_Texture* tex, const SdlCopyRect& c, int blend);
    bool ComposeOnCpu(const SDL_Rect& box, bool inside, const CoveredRows& skip, const CoveredRows& whole);
    std::vector<std::uint32_t> composeRows_;  // the bands ComposeOnCpu reads back
    void DrawMaskedRun(const platform::DrawList& list, const std::vector<std::uint32_t>& run,
                       const std::vector<std::uint32_t>& masks, const ViewTransform& view, bool inside);
    bool EnsureTargets();
    void DrawSoftware(const RenderFrame& frame);
    void KeepPace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTarget_ = nullptr;   // the frame while it has masked items
    SDL_Texture* layerTarget_ = nullptr;   // a masked run over the frame under it
    SDL_Texture* maskTarget_ = nullptr;    // the masks' silhouette, then what shows through it
    SDL_Texture* shapeTarget_ = nullptr;   // the silhouette of one set of masks over the region
    const DrawList* shapeList_ = nullptr;  // the list and masks shapeTarget_ shows; null: none yet
    std::vector<std::uint32_t> shapeMasks_;
    SDL_Texture* canvas_ = nullptr;  // where this frame is being drawn (null: the window)
    SDL_Texture* softwareFrame_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    int width_ = 0, height_ = 0;  // output pixels
    bool software_ = false;       // SDL's software renderer
    bool vsync_ = false;          // the renderer waits for the display at each present
    bool pace_ = true;            // frames keep to 60 Hz (off for tests that draw as fast as they can)
    bool gpuMasks_ = true;
    // Pictures and targets: the software renderer's own pixel order, so its blits take their fast paths.
    SDL_PixelFormatEnum pixelFormat_ = SDL_PIXELFORMAT_RGBA32;
    std::vector<std::weak_ptr<Texture>> uploaded_;
    SoftwareRenderer cpu_;
    RenderFrame last_;
    // Boxes of this frame's items by index, and the box and signature of each item drawn last frame.
    std::vector<SDL_Rect> worldRects_, screenRects_;
    std::vector<std::pair<std::uint64_t, SDL_Rect>> marks_;
    std::uint64_t lastFrameKey_ = 0;  // size, background and camera of the frame drawn last
    bool lastMasked_ = false;
    const std::vector<SDL_Rect>* rects_ = nullptr;  // boxes of the list being drawn
    SDL_Rect region_{};                             // the part of the frame being drawn
    // Pictures scaled and tinted as they are drawn (software renderer), with the frame last used.
    struct Scaled {
        SDL_Texture* from;
        std::weak_ptr<Texture> picture;
        std::uint64_t version;
        SDL_Rect source;
        int w, h;       // the whole picture's size as drawn
        SDL_Rect part;  // the part of it kept
        int flip;
        SDL_Color color;  // the tint it was made with
        SDL_Texture* texture;
        std::int64_t used;
    };
    std::vector<Scaled> scaled_;
    std::size_t scaledBytes_ = 0;
    static constexpr std::size_t kScaledBudget = 12u << 20;  // bytes of scaled copies kept
    bool MakeRoomForScaled(std::size_t bytes);
    // Software renderer: the quad's picture sampled on the CPU into a scratch texture that is then copied
    // one to one; false when the picture's pixels cannot be read.
    bool DrawByCpu(SDL_Texture* tex, PictureQuad quad, SDL_Color color, int blend);
    bool BlendTinted(SDL_Texture* copy, const SDL_Rect& at, SDL_Color color, int blend);
    // Fills w x h pixels of the scratch texture, locked, with the poison colour while one is set.
    void PoisonScratch(void* pixels, int pitch, int w, int h);
    // The rows of `box` where a mask's silhouette is surely whole, and rectangles that fill just those.
    CoveredRows MaskWhole(const DrawList& list, const DrawItem& mask, const ViewTransform& view,
                          const SDL_Rect& box, std::vector<SDL_Rect>& rects);
    // The parts of `box` the item being drawn must fill: all of it but what skip_ covers.
    std::vector<SDL_Rect> Unskipped(const SDL_Rect& box) const;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::int64_t scratchUsed_ = 0;  // the frame it was last drawn with
    // Writes the quad's pixels within `box` (screen pixels) into a new streaming texture; null when the
    // picture cannot be read so.
    SDL_Texture* SampledCopy(SDL_Texture* tex, PictureQuad quad, SDL_Color color, const SDL_Rect& box);
    SDL_Texture* ScaledCopy(const DrawItem& item, SDL_Texture* tex, const SDL_Rect& source, int w, int h,
                            const SDL_Rect& part, int flip, SDL_Color color, const PictureQuad& quad,
                            const SDL_Rect& visible, bool& unsteady);
    // Copies asked for but not made, by what they would show, with the frame they were asked for in.
    std::unordered_map<std::uint64_t, std::int64_t> drawnLastFrame_;
    // Software renderer, per region: the pixels of each row that opaque upright (or slightly turned)
    // pictures drawn later surely cover, and the items of each list that show nothing in the region (all
    // their pixels drawn over so, or none in it), which are not drawn.
    void FindHidden(const RenderFrame& frame);
    // Adds the pixels `inset` or more inside the quad to each row's covered runs.
    // Only where the quad meets `within` (`withinInset` or more inside it), when it is given.
    void AddCover(std::vector<CoveredRow>& covered, const PictureQuad& quad, float inset,
                  const PictureQuad* within = nullptr, float withinInset = 0.0f);
    static bool Covered(const std::vector<CoveredRow>& covered, const SDL_Rect& box);
    bool OpaquePicture(const std::shared_ptr<Texture>& texture, SDL_Texture* tex);
    // The screen quad where a mask's silhouette is surely whole (its picture's largest box of opaque
    // texels, a texel in, under the mask's quad); false when it has none.
    bool MaskInterior(const DrawList& list, const DrawItem& mask, const ViewTransform& view,
                      PictureQuad& out);
    SDL_Texture* UploadItem(const DrawItem& item);
    std::vector<CoveredRow> covered_;     // per row of the window
    std::vector<CoveredRow> runCovered_;  // the same within the masked run the walk is in
    std::vector<CoveredRow> runStart_;    // covered_ where the walk came to that run (after it)
    std::vector<CoveredRow> runWhole_;    // where that run's masks' silhouette is whole
    std::vector<CoveredRow> maskWhole_;   // the same for the mask being drawn, by row of its box
    // What later pictures cover, kept for an item of a list (of the rows it is drawn in) so the costly
    // paths leave those pixels out: drawing the item, and for the first item of a masked run, copying the
    // frame under the run and mixing the run over it.
    struct KeptRows {
        int top = 0, count = 0;  // rows [top, top + count) of the window; none when 0
        std::size_t at = 0;      // the first in coverPool_
    };
    struct Skips {
        KeptRows item;              // what the items drawn after it cover
        KeptRows mix;               // what the items after its run cover
        KeptRows layer;             // that and what the run's own opaque pictures cover
        KeptRows whole;             // a run shown inside its masks: where their silhouette is whole
        std::uint32_t runLast = 0;  // the last item of its run
    };
    KeptRows Keep(const std::vector<CoveredRow>& covered, const SDL_Rect& box);
    CoveredRows Rows(const KeptRows& kept) const;
    std::vector<CoveredRow> coverPool_;
    std::vector<Skips> skipsWorld_, skipsScreen_;
    const std::vector<Skips>* skips_ = nullptr;  // of the list being drawn; null: nothing is left out
    CoveredRows skip_;                           // of the item being drawn
    std::vector<char> hiddenWorld_, hiddenScreen_;
    const std::vector<char>* hidden_ = nullptr;  // of the list being drawn; null: nothing hidden
    // Each picture's largest box of fully opaque texels, read once per picture and version: a picture
    // whose box is the whole of it covers what lies under it; a mask's is where its silhouette is whole.
    struct OpaqueBox {
        std::weak_ptr<Texture> picture;
        std::uint64_t version;
        PixelBox texels;    // empty: none
        int width, height;  // of the renderer's copy it was read from
    };
    OpaqueBox OpaqueTexels(const std::shared_ptr<Texture>& texture, SDL_Texture* tex);
    std::unordered_map<const Texture*, OpaqueBox> opaqueTexels_;
    // Software renderer: the start of the draw order that stayed the same since the frame before (the
    // backgrounds under a moving page), drawn once into its own target and copied under the rest while it
    // stays so. Items outside [drawFrom_, drawTo_) are not drawn.
    bool PrepareStill(const RenderFrame& frame, const std::vector<SDL_Rect>& damage);
    bool CopyStill(const SDL_Rect& region);
    void DropStill();
    bool Drawn(bool world, std::size_t position) const;
    StillPrefix stillPrefix_;
    SDL_Texture* stillTarget_ = nullptr;
    StillPrefix::Extent stillHeld_;  // what stillTarget_ shows; empty: nothing
    std::int64_t stillBuilt_ = 0, stillUsed_ = 0, stillReuses_ = 0;
    StillPrefix::Extent drawFrom_, drawTo_ = StillPrefix::kEverything;
    bool scaledOverBudget_ = false;  // this frame cut a scaled picture the budget could not hold
    bool redraw_ = true;             // the window's pixels were lost (exposed, resized) or never drawn
    std::optional<SDL_Color> poison_;
    bool leaveOutCovered_ = true;
    std::int64_t framesDrawn_ = 0;
    std::uint64_t lastPresentTicks_ = 0;
    std::uint64_t nextTick_ = 0;  // when the next frame is due without vsync; 0: not yet paced
    float frameSeconds_ = 1.0f / 60.0f;
};

// Whether a GPU device is on this machine, so GL could be more than a CPU rasteriser.
bool GpuDevicePresent();

}  // namespace platform
