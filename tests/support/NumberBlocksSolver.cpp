#include "support/NumberBlocksSolver.h"

#include "core/InputManager.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace testing_support {

namespace {
platform::Vector3 ColliderCentre(const platform::GameObject* go) {
    auto* box = go ? go->GetComponent<platform::BoxCollider2D>() : nullptr;
    const platform::Vector3 c = box ? box->bounds().center : go->transform()->position();
    return {c.x, c.y, 0.0f};
}

}  // namespace

NumberBlockGroup* BoardGroup(NumberBlocksGame& game, int size) {
    for (const auto& group : game.blocks)
        if (group && group->Size() == size) return group.get();
    return nullptr;
}

void DragGroupBy(NumberBlockGroup& group, platform::Vector3 offset, GameDriver& driver) {
    const platform::Vector3 from = ColliderCentre(group.gameObject());
    const platform::Vector3 mid = from + offset * 0.5f;
    driver.Drag({from, mid, from + offset}, 20);
}

void DragGroupToTray(NumberBlocksGame& game, NumberBlockGroup& group, GameDriver& driver) {
    const platform::Vector3 from = ColliderCentre(group.gameObject());
    const platform::Vector3 to = ColliderCentre(game.blockParent.get());
    DragGroupBy(group, to - from, driver);
}

namespace {

// Each question: wait until the board takes answers, drag the target's group onto the tray, wait for the
// answer to be taken; after the last one, wait for GameEnd.
bool SolveNumberBlocks(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<NumberBlocksGame*>(&base);
    if (!game) {
        why = "the game on screen is not the number-blocks game";
        return false;
    }
    platform::Ref<NumberBlocksGame> ref(game);
    while (ref && !ref->gameEndTriggered) {
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || (ref->takingAnswers && InputOpen()); },
                60.0f)) {
            why = "the groups of question " + std::to_string(game->currentVal + 1) + " never took answers";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        NumberBlockGroup* group = BoardGroup(*ref, ref->targetValue);
        if (!group) {
            why = "no group of " + std::to_string(ref->targetValue) + " blocks on the board";
            return false;
        }
        const int question = ref->currentVal;
        DragGroupToTray(*ref, *group, driver);
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->currentVal > question; },
                             30.0f)) {
            why = "the drop of " + std::to_string(ref->targetValue) + " blocks on the tray was not taken";
            return false;
        }
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kNumberBlocks{Constants::GAMES::NUMBER_BLOCKS, SolveNumberBlocks};

}  // namespace

}  // namespace testing_support
