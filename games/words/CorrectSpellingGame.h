#pragma once
// The correct-spelling game: the character thinks of a picture word, and three written options appear,
// the word and two scrambles of its letters. The child taps the one that spells the word; a right tap
// brings that spelling to the middle under the picture and speaks the word. Three right taps end the
// game; wrong taps shake the option. Between rounds the picture flashes counting pictures while the next
// word loads.

#include <string>
#include <vector>

#include "core/Touchable.h"
#include "gamekit/BaseGame.h"
#include "gamekit/GameTileText.h"
#include "gamekit/Word.h"
#include "games/words/CorrectSpellingGameView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class CorrectSpellingGame : public BaseGame, public CorrectSpellingGameView {
public:
    static constexpr const char* kTemplate = "SPELLING_CORRECT";
    static constexpr int kOptions = 3;
    static constexpr float kPictureWait = 0.55f;

    // ---- fields, in their order; "template" marks what the template sets
    std::vector<platform::Ref<GameTileLetter>> letterTiles;  // template
    WordPtr targetWord;
    platform::Ref<platform::SpriteRenderer> introWordPicture;  // template
    int helpCount = 0;
    int wordLength = 5;
    platform::RoutineHandle thoughtCycleCo;
    bool nextRoundLoading = false;

    // ---- BaseGame operations replaced here
    void GameInit() override;
    void GameStart() override;
    void HandleIdle() override;
    void ShowTut() override;
    void GameEnd() override;
    void ClearEventListeners() override;

    platform::Routine SetUpNextRound();
    platform::Routine RevealPuzzle();
    platform::Routine DoCorrectCo(platform::Ref<GameTile> tile);
    platform::Routine CycleThoughts();
    platform::Routine LoadNextRound();
    platform::Routine DelayedTutorial();
    platform::Routine GameWrapUpCo();

    void OnTouch(Touchable* tile);

    // The option tile that spells the word, or null.
    GameTileLetter* RightOption() const;

protected:
    void Awake() override;
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    platform::SpriteRenderer* SolutionRenderer() const;
    GameTileLetter* WordTileOf(Touchable* t) const;
};
