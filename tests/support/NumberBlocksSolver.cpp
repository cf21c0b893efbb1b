/*
 * Finds the asked number in the banner, picks a block group by its size, drags it onto the tray
 * and checks how the drop is judged. The solver makes one drop per pass of its loop: wait for
 * input, choose a group, mark the verdicts, drag, compare. The game can end or vanish while frames
 * run, so `ref` is tested again after the waits.
 */
#include "support/NumberBlocksSolver.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/InputManager.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace testing_support {

namespace {
// Without a box collider the transform's position stands in. z is set to 0, so an offset between
// two centres stays in the x-y plane.
platform::Vector3 ColliderCentre(const platform::GameObject* go) {
    auto* box = go ? go->GetComponent<platform::BoxCollider2D>() : nullptr;
    const platform::Vector3 c = box ? box->bounds().center : go->transform()->position();
    return {c.x, c.y, 0.0f};
}

}  // namespace

NumberBlockGroup* BoardGroup(const NumberBlocksGameView& game, int size) {
    for (const auto& group : game.blocks)
        if (group && group->Size() == size) return group.get();
    return nullptr;
}

void DragGroupBy(NumberBlockGroup& group, platform::Vector3 offset, GameDriver& driver) {
    // With a centre at (1, 2) and an offset of (4, -2), the finger passes through (3, 1) and ends
    // at (5, 0).
    const platform::Vector3 from = ColliderCentre(group.gameObject());
    const platform::Vector3 mid = from + offset * 0.5f;
    driver.Drag({from, mid, from + offset}, 20);
}

void DragGroupToTray(const NumberBlocksGameView& game, NumberBlockGroup& group, GameDriver& driver) {
    const platform::Vector3 from = ColliderCentre(group.gameObject());
    const platform::Vector3 to = ColliderCentre(game.blockParent.get());
    DragGroupBy(group, to - from, driver);
}

namespace {

// The number the banner asks for, or -1.
int AskedNumber(const kit::Game& game) {
    // The first word of one to three digits wins, which keeps stoi in range: "12" gives 12, while
    // "1000" is passed over.
    for (const std::string& word : BannerWords(game))
        if (!word.empty() && word.size() < 4 && std::all_of(word.begin(), word.end(), ::isdigit))
            return std::stoi(word);
    return -1;
}

// A group on the board whose size is not `size`.
NumberBlockGroup* OtherGroup(const NumberBlocksGameView& game, int size) {
    for (const auto& group : game.blocks)
        if (group && group->Size() != size) return group.get();
    return nullptr;
}

// Each question: wait until the board takes answers, drag the asked group onto the tray, wait for the
// answer to be taken; after the last one, wait for GameEnd.
bool SolveNumberBlocks(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<NumberBlocksGameView>(base);
    if (!game) {
        why = "the game on screen is not the number-blocks game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    Verdicts verdicts(*ref);
    bool slipped = false;
    while (ref && !ref->gameEndTriggered) {
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || (game->takingAnswers && InputOpen()); },
                60.0f)) {
            why = "the groups of question " + std::to_string(game->currentVal + 1) + " never took answers";
            return false;
        }
        // The wait also succeeds when the game has gone or ended, so both are ruled out before
        // `ref` is read.
        if (!ref || ref->gameEndTriggered) break;
        const int asked = AskedNumber(*ref);
        // Kept from before the drop, because the last wait of the pass looks for currentVal to
        // rise above it.
        const int question = game->currentVal;
        const std::string round = "question " + std::to_string(question + 1);
        // If the board holds no group of another size, the asked group is dragged instead and
        // `slipped` stays false, so the slip is tried again in the next question.
        NumberBlockGroup* slip = slipped ? nullptr : OtherGroup(*game, asked);
        NumberBlockGroup* group = slip ? slip : BoardGroup(*game, asked);
        if (!group) {
            why = round + ": no group of " + std::to_string(asked) + " blocks on the board";
            return false;
        }
        const std::string what =
            "a group of " + std::to_string(group->Size()) + " blocks for " + std::to_string(asked);
        verdicts.Mark();
        DragGroupToTray(*game, *group, driver);
        if (!Verdicts::Agrees(verdicts.Await(driver, 3.0f), !slip, round, what, why)) return false;
        if (slip) {
            slipped = true;
            continue;
        }
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->currentVal > question; },
                             30.0f)) {
            why = round + ": the drop of " + std::to_string(asked) +
                  " blocks on the tray did not bring the next";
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
