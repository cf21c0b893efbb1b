#pragma once
// Building blocks of the find games' templates: the parts every find game has (content, target
// area, score board with the goal tile, question banner) and the body of a target.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

class FindGame;

namespace findparts {

// Every part of a target draws in this order, so two targets that overlap never interleave: within
// the order they sort by depth, then by hierarchy (back pieces first).
inline constexpr int kTargetSortingOrder = 5;
// Targets that cross the whole screen (balloons, parachutes, bubbles, ponies) pass behind the character,
// its thought bubble, the board and the question's plate, so the goal and the question stay whole.
inline constexpr int kCrossingTargetOrder = -6;
inline constexpr float kTileHalfSize = 0.95f;  // the kit tile is 1.9 units wide

// Content, target area, board, goal tile and banner under `root`, wired into `game`.
void BuildGameParts(FindGame* game, platform::GameObject* root);

// A target body from a kit tile template ("GameTileNumber", "GameTileShape", "GameTileSet",
// "GameTileColor") with a Touchable; every value sits on a white card.
platform::GameObject* MakeTargetBody(const std::string& name, const std::string& tileTemplate,
                                     platform::Transform* parent);
// Builds one target of a variant: `name` is its template key, `tileTemplate` the kit tile it carries.
using TargetBuilder = std::function<platform::GameObject*(const char* name, const char* tileTemplate,
                                                          platform::Transform* parent)>;
// Registers a variant's four targets as "<prefix>Text", "<prefix>Shape", "<prefix>Set" and
// "<prefix>Color", each built by `build` on the kit tile of its kind. Made as a static.
struct TargetTemplates {
    TargetTemplates(const std::string& prefix, const TargetBuilder& build);
};
// Points the game's four target keys at the templates registered under `prefix`.
void UseTargetTemplates(FindGame* game, const std::string& prefix);

// Stretches a text target's card (and its text's box) to `width` units, for a word or a two-digit number.
void WidenTextCard(platform::GameObject* root, float width);
// Puts every sprite and text under `root` into one sorting order.
void FlattenSorting(platform::GameObject* root, int order);
// A piece of `sprite` (fractions of its rect, from the bottom-left) that draws exactly where that part
// of the whole sprite would.
std::shared_ptr<platform::Sprite> SpritePiece(const std::shared_ptr<platform::Sprite>& sprite,
                                              platform::Rect fraction);

}  // namespace findparts
