#pragma once
// The pictures of a topic notebook, made once from the pack's cover and inside page: the notebook at
// rest and squashed, and the flip-book of its cover swinging open around the spine, ending with the
// inside back page.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace notebookart {

inline constexpr float kPageWidth = 5.0f;  // world units of one closed notebook
inline constexpr int kFlipFrames = 13;     // cover positions, closed to open; one more for the back page
inline constexpr const char* kPageKey = "notebook_page";

struct Pictures {
    std::shared_ptr<platform::Sprite> main;
    std::shared_ptr<platform::Sprite> down;
    // Frames as wide as the cover shows, each with its pivot on the spine (the right or left edge); the
    // last one is the inside back page.
    std::vector<std::shared_ptr<platform::Sprite>> flip;
};

// Hands the notebook's pictures to `done`: at once when they are made, else once its cover and the page
// have loaded (made once per cover and shared while any notebook holds them); nothing when a picture is
// missing from the pack.
void Load(const std::string& coverKey, std::function<void(const Pictures&)> done);

// Makes the pictures ahead of need, so the notebooks have them the moment they are made instead of a
// composing frame later on the screen that shows them; held until a notebook takes them with Load.
void Prepare(const std::string& coverKey);
// Whether pictures made ahead wait for a notebook.
bool Prepared(const std::string& coverKey);

// The flip-book frames from two loaded pictures (exposed for tests).
Pictures Compose(const platform::Sprite& cover, const platform::Sprite& page);

}  // namespace notebookart
