#pragma once
// The active player's knack scores, one per skill, kept within fixed bounds. Lives on the game
// hub's object for the whole run and hears every UpdateKnackValue event.

#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"

class KnackManager : public platform::Component {
public:
    float rangeMin = -10.0f;
    float rangeMax = 30.0f;

    // Adds the change to the active player's score, clamped; a first change creates the entry.
    void UpdateKnackValue(Constants::KNACK_CATEGORIES categoryToUpdate, float valueChange);
    // 0 for a category never scored; 0 with an error line when no player is active.
    float GetIndividualCategoryScore(Constants::KNACK_CATEGORIES category) const;
    // Sum of the listed categories that have a score.
    float GetAggregateCategoryScore(const std::vector<Constants::KNACK_CATEGORIES>& categories) const;

protected:
    void Awake() override;
};
