// Knack scores of the active player.

#include "core/KnackManager.h"

#include <cstdint>

#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "shell/UserManager.h"

namespace {
// Low bound first, as the score bounds are read: safe even if an editor value swaps them.
float ClampScore(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Gives one null for both cases, no user manager and no player signed in, so callers test a single
// pointer before they touch the scores.
UserData* ActivePlayer() {
    UserManager* users = UserManager::instance();
    return users ? users->activeUser.get() : nullptr;
}
}  // namespace

void KnackManager::Awake() {
    // Subscribed for the whole run: the component lives as long as the hub.
    if (EventManager* events = EventManager::instance()) {
        events->UpdateKnackValue.Subscribe(this, &KnackManager::UpdateKnackValue);
    }
}

// A change that arrives while no player is active is dropped, not kept for the next player.
void KnackManager::UpdateKnackValue(Constants::KNACK_CATEGORIES categoryToUpdate, float valueChange) {
    UserData* player = ActivePlayer();
    if (!player) return;
    const auto key = static_cast<int32_t>(categoryToUpdate);
    auto entry = player->knackScores.find(key);
    if (entry != player->knackScores.end()) {
        // With the default bounds, a score of 28 and a change of +5 is stored as 30. The surplus
        // is forgotten: a following -5 gives 25, not 28.
        entry->second = ClampScore(entry->second + valueChange, rangeMin, rangeMax);
    } else {
        // A missing entry counts as 0, so a first change of -12 is stored as -10.
        player->knackScores.emplace(key, ClampScore(valueChange, rangeMin, rangeMax));
    }
}

float KnackManager::GetIndividualCategoryScore(Constants::KNACK_CATEGORIES category) const {
    const UserData* player = ActivePlayer();
    if (!player) {
        platform::Log::Error("Something went wrong while trying to fetch the knack score for " +
                             ::ToString(category));
        return 0.0f;
    }
    auto entry = player->knackScores.find(static_cast<int32_t>(category));
    return entry != player->knackScores.end() ? entry->second : 0.0f;
}

// The sum itself is not clamped: three categories at 30 give 90. A category listed twice counts
// twice, and an empty list gives 0.
float KnackManager::GetAggregateCategoryScore(
    const std::vector<Constants::KNACK_CATEGORIES>& categories) const {
    const UserData* player = ActivePlayer();
    if (!player) return 0.0f;
    float sum = 0.0f;
    for (auto category : categories) {
        auto entry = player->knackScores.find(static_cast<int32_t>(category));
        if (entry != player->knackScores.end()) sum += entry->second;
    }
    return sum;
}
