/*
 * Builds stub games from a registered template, logs how each is started, and ends each by a timed
 * routine. Every stub in the process shares one start log, which nothing here empties.
 */
#include "support/StubGame.h"

#include "gamekit/KitArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace testing_support {

std::vector<std::string>& StubGameView::Starts() {
    static std::vector<std::string> starts;
    return starts;
}

void StubGame::GameStartFromDropIn() {
    ++dropInCalls;
    Starts().push_back(gameObject()->name + " drop-in");
    // While this is set, a GameStart reached from inside the base call adds no second log entry,
    // though it still raises startCalls.
    startingFromDropIn = true;
    BaseGame::GameStartFromDropIn();
    startingFromDropIn = false;
}

void StubGame::GameStart() {
    ++startCalls;
    if (!startingFromDropIn) Starts().push_back(gameObject()->name + " start");
    BaseGame::GameStart();
    // Zero still goes through the routine; a negative value starts none.
    if (playSeconds >= 0.0f) StartRoutine(PlayCo());
}

platform::Routine StubGame::PlayCo() {
    co_await platform::Wait(playSeconds);
    GameEnd();
}

void RegisterStubGame(const std::string& key, float playSeconds) {
    // Key and playSeconds are captured by copy because the builder outlives this call and the
    // caller's string.
    platform::Templates::Register(key, [key, playSeconds](platform::Transform* parent) {
        platform::BuildBatch batch;
        platform::GameObject* root = platform::GameObject::Create(key, parent);
        platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
        // A board in the middle of the screen, so pictures of a run show where each game stands.
        kit::PictureChild(content->transform(), "Board", "tile_card_front", {}, 2.5f, 5);
        auto* game = root->AddComponent<StubGame>();
        game->gameContent = content;
        game->playSeconds = playSeconds;
        game->knackPositiveValue = 1;
        game->knackNegativeValue = -1;
        return root;
    });
}

}  // namespace testing_support
