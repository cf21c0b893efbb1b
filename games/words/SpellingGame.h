#pragma once
// The spelling game: the child sees a word's picture, hears the word, and drags its scrambled letter
// tiles one at a time into a row of boxes. Only the leftmost unanswered box is open; a tile dropped on it
// is right when its letter is the box's. Hints show the missing letter faintly in the open box. When the
// last box is filled the boxes close up, each letter is spoken, then the word, and the game ends.

#include <string>
#include <vector>

#include "core/Draggable.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/BaseGame.h"
#include "gamekit/GameTileText.h"
#include "gamekit/Word.h"
#include "games/words/SpellingGameAnswerAreaLetter.h"
#include "games/words/SpellingGameView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"

class SpellingGame : public BaseGame, public SpellingGameView {
public:
    static constexpr const char* kTemplate = "SPELLING_INPUT";
    static constexpr float kPictureWait = 2.0f;
    static constexpr float kWrapUpCentreX = 2.85f;
    static constexpr float kWrapUpSpacing = 2.15f;
    static constexpr float kLetterGap = 0.65f;
    static constexpr int kPraiseAfterBox = 2;  // the third letter

    // ---- fields, in their order; "template" marks what the template sets
    std::vector<platform::Ref<platform::Transform>> letterHomePositions;  // template
    WordPtr targetWord;
    platform::Ref<UtilLayoutGroup> answerLayoutGroup;  // template
    platform::Ref<UtilLayoutGroup> letterLayoutGroup;  // template
    bool showHints = false;
    int helpCount = 0;
    int activeLetterIndex = 0;

    // ---- BaseGame operations replaced here
    void GameInit() override;
    void GameStart() override;
    void HandleIdle() override;
    void ShowTut() override;
    void EndTut() override;
    void ClearEventListeners() override;

    platform::Routine InitWaitForLoad();
    platform::Routine RevealPuzzle();
    platform::Routine GameWrapUpCo();

    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

    // The open box, or null.
    SpellingGameAnswerAreaLetter* OpenBox() const;
    // A tile still in play that carries the open box's letter (the hint's), or null.
    GameTileLetter* TileForOpenBox() const;
    int WordLength() const { return targetWord ? targetWord->GetLength() : 0; }

protected:
    void Awake() override;
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    void Listen(bool on);
    GameTileLetter* TileOf(Draggable* d) const;
    SpellingGameAnswerAreaLetter* Box(int i) const;
    // Lays `count` children of the group out in one row of equal cells.
    static void LayOutRow(UtilLayoutGroup* group, int count, float cell);
};
