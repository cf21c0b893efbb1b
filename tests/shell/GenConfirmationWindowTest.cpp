// The dialog: one or two buttons, each callback once, hidden before its callback runs.

#include <gtest/gtest.h>

#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GenConfirmationWindow.h"
#include "support/TestEngine.h"

namespace {

// Drives the dialog by calling ShowConfirmation and then AcceptHit or RejectHit directly instead
// of sending taps. Each test gets its own engine and canvas, with the dialog instantiated from its
// template under that canvas, so nothing shown in one test carries over to the next. Results are
// read from the dialog's visibility, its labels and counters raised inside the callbacks.
class GenConfirmationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* canvas = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        dialog = platform::Templates::Instantiate(GenConfirmationWindow::kTemplate, canvas->transform())
                     ->GetComponent<GenConfirmationWindow>();
    }
    testing_support::TestEngine engine;
    GenConfirmationWindow* dialog = nullptr;
};

TEST_F(GenConfirmationWindowTest, AnEmptyRejectLabelShowsOneButton) {
    EXPECT_FALSE(dialog->IsShowing());
    int accepted = 0;
    dialog->ShowConfirmation("Add Player: No Player Name", "You need to enter a child name first.", "Okay",
                             "", [&] { ++accepted; });
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_FALSE(dialog->RejectButton->activeSelf());
    EXPECT_EQ(dialog->titleText->text, "Add Player: No Player Name");
    EXPECT_EQ(dialog->AcceptButton->GetComponentInChildren<platform::ui::Text>()->text, "Okay");
    dialog->AcceptHit();
    // The second hit finds the callback already spent, so the count stays at 1.
    dialog->AcceptHit();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(GenConfirmationWindowTest, TwoButtonsAndACallbackThatAsksAgain) {
    int rejected = 0;
    // Accept is given nullptr; only the reject side has something to count.
    dialog->ShowConfirmation("Permanently Delete Player?", "Sure?", "Delete Player", "Cancel", nullptr,
                             [&] { ++rejected; });
    EXPECT_TRUE(dialog->RejectButton->activeSelf());
    EXPECT_EQ(dialog->RejectButton->GetComponentInChildren<platform::ui::Text>()->text, "Cancel");
    dialog->RejectHit();
    EXPECT_EQ(rejected, 1);
    // A callback may show the next question; it must stay on screen.
    dialog->ShowConfirmation("First", "", "Next", "",
                             [this] { dialog->ShowConfirmation("Second", "", "Okay", ""); });
    // Hiding has to come before the callback. Hiding afterwards would take down "Second", which
    // the callback has just put up.
    dialog->AcceptHit();
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_EQ(dialog->titleText->text, "Second");
}

}  // namespace
