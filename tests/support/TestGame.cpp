/*
 * Feeds scripted answers through BaseGame's response handling and records which overrides ran and
 * what each streak check returned. Answer starts the chain, DoCorrect and DoWrong count the
 * outcome, and PlayScript repeats it over a list. BuildTestGame assembles the object tree and
 * hands the game the tile that answers are given on.
 */
#include "support/TestGame.h"

#include "gamekit/QuestionPromptArea.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace testing_support {

bool TestGame::Answer(bool correct) {
    // The size before the response tells a check made during this answer from older ones: an
    // answer that ran no check returns false even if the last stored result was true.
    const size_t before = triggerResults.size();
    HandleResponse(correct, tile_.get());
    if (!correct && tutorialCheck == TutorialCheck::AfterAnswer)
        triggerResults.push_back(CheckForTutorialTrigger());
    return triggerResults.size() > before && triggerResults.back();
}

int TestGame::PlayScript(const std::vector<bool>& answers) {
    int fired = 0;
    for (bool correct : answers) fired += Answer(correct) ? 1 : 0;
    return fired;
}

void TestGame::HandleIdle() {
    calls.push_back("HandleIdle");
    ++idleCount;
}

void TestGame::GameInit() {
    calls.push_back("GameInit");
    BaseGame::GameInit();
}

void TestGame::GameStart() {
    calls.push_back("GameStart");
    BaseGame::GameStart();
    // Input opens only after the base class has finished its own start.
    if (openInputOnStart) SetInputEnabled(true);
}

void TestGame::GameEnd() {
    calls.push_back("GameEnd");
    BaseGame::GameEnd();
}

void TestGame::DoCorrect(GameTile* /*tile*/) {
    calls.push_back("DoCorrect");
    ++correctCount;
    // Equality ends the game once: with a limit of 3, the third right answer calls GameEnd and a
    // fourth does not.
    if (endAfterCorrect > 0 && correctCount == endAfterCorrect) GameEnd();
}

void TestGame::DoWrong(GameTile* /*tile*/) {
    calls.push_back("DoWrong");
    ++wrongCount;
    if (tutorialCheck == TutorialCheck::InsideDoWrong) triggerResults.push_back(CheckForTutorialTrigger());
}

platform::GameObject* BuildTestGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("TestGame", parent);
    auto* game = root->AddComponent<TestGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 2;
    game->knackNegativeValue = -1;
    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    // If the template yields nothing, tile_ stays null and Answer passes a null tile on.
    if (platform::GameObject* tile =
            platform::Templates::Instantiate("GameTileNumber", content->transform())) {
        game->tile_ = tile->GetComponent<GameTile>();
    }
    return root;
}

namespace {
const platform::TemplateRegistrar kTestGameTemplate("TestGame", BuildTestGame);
}

}  // namespace testing_support
