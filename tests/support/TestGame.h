#pragma once
// A game on BaseGame that takes scripted answers, to drive the base in tests: it notes which of its
// operations ran, can check the wrong-answer streak inside DoWrong or after it, and gives up its own
// tile. Registered as the template "TestGame" (a content object, a question banner, knack steps +2/-1
// on NUMBER_RECOG).

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "gamekit/GameTile.h"

namespace testing_support {

class TestGame : public BaseGame {
public:
    // Where the game checks the streak after a wrong answer.
    enum class TutorialCheck { Never, InsideDoWrong, AfterAnswer };

    TutorialCheck tutorialCheck = TutorialCheck::Never;
    std::vector<std::string> calls;    // the operations that ran, in order
    std::vector<bool> triggerResults;  // what each streak check returned
    int idleCount = 0;
    int correctCount = 0;
    int wrongCount = 0;
    int endAfterCorrect = 0;        // the game ends itself at this many right answers (0: never)
    bool openInputOnStart = false;  // as a real game does once its question is shown

    // One scripted answer on the game's own tile; returns whether the hint fired.
    bool Answer(bool correct);
    // Answers in turn; returns how many of them fired the hint.
    int PlayScript(const std::vector<bool>& answers);
    // The tile the answers are given on (a text tile of the template).
    GameTile* Tile() const { return tile_.get(); }

    void HandleIdle() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    friend platform::GameObject* BuildTestGame(platform::Transform* parent);
    platform::Ref<GameTile> tile_;
};

platform::GameObject* BuildTestGame(platform::Transform* parent);

}  // namespace testing_support
