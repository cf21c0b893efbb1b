#pragma once
// The memory game: face-down cards hold pairs of equal numbers, letters, shapes or pictures; the child
// turns two at a time, a pair pops away, two that differ turn back, and the game ends when no card is
// left. A few preview cards flip by themselves first, are gathered into a stack, and the real cards are
// shuffled out of it and dealt onto a grid.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "gamekit/FlippableTile.h"
#include "games/find/MemoryGameView.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Touchable;

class MemoryGame : public BaseGame, public MemoryGameView {
public:
    static constexpr int kTriesBeforeHint = 4;
    static constexpr float kPreviewStagger = 0.6f;

    // ---- template
    std::vector<platform::Ref<FlippableTile>> introTiles;

    // ---- run time
    int pairCount = 3;
    std::vector<Constants::SHAPES> availShapesMedium;
    std::vector<Constants::SHAPES> availShapesHard;
    std::vector<platform::Ref<FlippableTile>> activeTiles;  // the cards turned in this try
    std::string question_prompt_audio;

    MemoryGame();

    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void PlayQuestionPrompt() override;
    void ShowTut() override;

    platform::Routine GameInitCo();
    platform::Routine RevealPuzzle();
    platform::Routine CheckTilesAnswer();
    platform::Routine ShowTutCo();
    void OnTouch(Touchable* tile);

    // The grid positions (local x, y) for this many pairs, row by row, before the shuffle; fewer pairs
    // than a table is made for take the smallest table that holds them.
    static std::vector<platform::Vector2> GridPositions(int pairs);
    // The playing cards that still hold a value, in list order.
    std::vector<FlippableTile*> CardsWithContent() const;

private:
    void LoadMaterial();
    bool IsPlayingCard(const FlippableTile* card) const;

    bool loaded_ = false;
    int64_t lastTouchFrame_ = -1;
};
