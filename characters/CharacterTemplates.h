#pragma once
// Template keys of the three characters (one per topic) and the pieces a template is made of.

#include <string>

#include "core/Constants.h"
#include "platform/scene/GameObject.h"

namespace characters {

inline constexpr const char* kTobbleTemplate = "MonkeyTobble";    // READING
inline constexpr const char* kQuennaTemplate = "MonkeyQuenna";    // MATH
inline constexpr const char* kFerrickTemplate = "MonkeyFerrick";  // MISC
inline constexpr const char* kThoughtBubbleTemplate = "ThoughtBubble";
inline constexpr const char* kMonkeyColliderTag = "MonkeyCollider";

// The character template of a topic; the empty text for DEMO and NONE.
std::string CharacterTemplateKey(Constants::GAME_CATEGORIES category);
// The atlas of the topic's character's cut-out parts (what its template loads); empty as above.
std::string CharacterPartsKey(Constants::GAME_CATEGORIES category);

}  // namespace characters
