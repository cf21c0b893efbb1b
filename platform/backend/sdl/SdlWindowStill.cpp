// The software window's still layer: the start of the draw order that has not changed since the frame
// before (the backgrounds under a moving page) is drawn once, over the whole window, into a target of its
// own, and each frame after copies it and draws only the rest over it, until any of it changes.
#include <SDL.h>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/log/Log.h"

namespace platform {

bool SdlWindow::Drawn(bool world, std::size_t position) const {
    const std::size_t from = world ? drawFrom_.world : drawFrom_.screen;
    const std::size_t to = world ? drawTo_.world : drawTo_.screen;
    return from <= position && position < to;
}

bool SdlWindow::PrepareStill(const RenderFrame& frame, const std::vector<SDL_Rect>& damage) {
    if (!software_) return false;
    const StillPrefix::Extent still = stillPrefix_.Compare(frame, width_, height_);
    if (!still.Holds(stillHeld_)) stillHeld_ = {};
    int w = 0, h = 0;
    if (stillTarget_ &&
        (SDL_QueryTexture(stillTarget_, nullptr, nullptr, &w, &h) != 0 || w != width_ || h != height_))
        DropStill();
    // The still start is drawn over the whole window once: worth it where a frame draws much of it.
    long long area = 0;
    for (const SDL_Rect& d : damage) area += static_cast<long long>(d.w) * d.h;
    const bool large = area * 4 >= static_cast<long long>(width_) * height_;
    // A longer still start is taken now and then, not each time one more item stands still.
    const bool longer = !(still == stillHeld_) && still.Holds(stillHeld_) && stillBuilt_ + 30 <= framesDrawn_;
    if (large && !still.empty() && (stillHeld_.empty() || longer)) {
        stillHeld_ = {};
        if (!stillTarget_) {
            stillTarget_ =
                SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
            if (!stillTarget_) {
                Log::Warning(std::string("The still layer's target could not be made: ") + SDL_GetError());
                return false;
            }
        }
        // Drawn where the frame's masked runs can be composed, then kept. Nothing after the still start
        // takes part: no later picture covers any of it.
        SDL_Texture* const canvas = canvas_;
        if (!canvas_) canvas_ = stillTarget_;
        drawFrom_ = {};
        drawTo_ = still;
        const SDL_Rect all{0, 0, width_, height_};
        DrawRegion(frame, all);
        drawTo_ = StillPrefix::kEverything;
        if (canvas_ != stillTarget_) {
            SDL_SetRenderTarget(renderer_, stillTarget_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, canvas_, &all, &all);
        }
        canvas_ = canvas;
        stillHeld_ = still;
        stillBuilt_ = framesDrawn_;
    }
    if (stillHeld_.empty()) return false;
    drawFrom_ = stillHeld_;
    if (stillBuilt_ != framesDrawn_) ++stillReuses_;
    stillUsed_ = framesDrawn_;
    return true;
}

bool SdlWindow::CopyStill(const SDL_Rect& region) {
    if (drawFrom_.empty() || !stillTarget_) return false;
    SDL_SetTextureBlendMode(stillTarget_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, stillTarget_, &region, &region);
    return true;
}

void SdlWindow::DropStill() {
    if (stillTarget_) SDL_DestroyTexture(stillTarget_);
    stillTarget_ = nullptr;
    stillHeld_ = {};
}

}  // namespace platform
