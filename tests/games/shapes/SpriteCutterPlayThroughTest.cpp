// The shape-cutting game in the real app: from the home screen into the shapes topic, whose run is this
// game alone. A wrong cut first, then the right one, as a child might; pictures of the shape, of a cut
// being drawn and of the pieces after a cut are written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/SpriteCutterGameView.h"
#include "platform/input/ScriptedInput.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/ShapeCutSolver.h"

namespace {

using testing_support::GameDriver;
using testing_support::LogAudit;
using testing_support::PlayHarness;

TEST(SpriteCutterPlayThroughTest, AWrongCutBringsANewShapeAndTheRightOneEndsTheGame) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    kit::Game* game = play.OpenGame(Constants::GAME_CATEGORIES::MISC, {Constants::GAMES::SHAPE_CUT});
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<SpriteCutterGameView>(*game);
    ASSERT_NE(view, nullptr);
    GameDriver driver(play);
    ASSERT_TRUE(driver.RunUntil([game] { return testing_support::ReadyToCut(*game); }, 20.0f));
    const std::string name = std::string(GAME_BINARY_DIR) + "/shape_cut_";
    EXPECT_TRUE(play.Screenshot(name + "ready.png"));

    // A wrong cut: the first pair that does not give the target piece.
    const auto wrong = testing_support::WrongCut(*game);
    ASSERT_TRUE(wrong.has_value());
    const PelkCuttableShape* shape = PelkSlicerController::instance->targetShape.get();
    const auto path = testing_support::CutFingerPath(*shape, wrong->first, wrong->second);
    // Halfway along the second leg the line follows the finger.
    const size_t partway = path.size() * 3 / 4;
    platform::ScriptedInput::DragWorld(path, static_cast<int>(path.size()));
    for (size_t k = 0; k < partway; ++k) driver.Step();
    EXPECT_TRUE(play.Screenshot(name + "drawing.png"));
    driver.WaitForGestures();
    ASSERT_TRUE(driver.RunUntil([view] { return view->Judging(); }, 2.0f));
    play.Advance(0.8f);
    EXPECT_TRUE(play.Screenshot(name + "wrong.png"));
    ASSERT_TRUE(driver.RunUntil([game] { return testing_support::ReadyToCut(*game); }, 20.0f));
    EXPECT_FALSE(game->gameEndTriggered);

    const auto again = testing_support::TargetCut(*game);
    ASSERT_TRUE(again.has_value());
    const auto rightPath = testing_support::CutFingerPath(*PelkSlicerController::instance->targetShape,
                                                          again->first, again->second);
    driver.Drag(rightPath, static_cast<int>(rightPath.size()));
    play.Advance(1.7f);
    EXPECT_TRUE(play.Screenshot(name + "right.png"));
    // The right piece is still on its way; the solver sees the game to its end event from here.
    ASSERT_FALSE(game->gameEndTriggered);
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

}  // namespace
