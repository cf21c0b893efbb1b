// The layout check on items in motion, on frames made by hand: a card that keeps travelling across the
// screen and meets the question standing at the top is named unless it passes behind the question's
// plate; a card that drops in or stood before it flew, and two cards both in motion, are the screen's own
// play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "support/ScreenLayout.h"
#include "support/TestEngine.h"

namespace {

using testing_support::LayoutItem;
using testing_support::ScreenBox;
using testing_support::ScreenFrame;
using Kind = LayoutItem::Kind;

constexpr int kWidth = 1280, kHeight = 720;
const ScreenBox kQuestion{500, 660, 800, 700};
const ScreenBox kPlate{480, 648, 820, 712};

struct Case {
    const char* label;
    // The card's text at the four looks, half a second apart, bottom to top (y up).
    ScreenBox card[4];
    double cardOrder;
    bool plate;          // the question stands on its plate (drawn at 29, under its text at 30)
    bool questionMoves;  // the question slides along too
    bool named;          // the check names the card and the question
};

ScreenBox Up(ScreenBox b, float by) { return {b.x0, b.y0 + by, b.x1, b.y1 + by}; }
ScreenBox Right(ScreenBox b, float by) { return {b.x0 + by, b.y0, b.x1 + by, b.y1}; }

const ScreenBox kBelow{600, -140, 660, -100};  // under the screen's bottom edge
const ScreenBox kLow{600, 220, 660, 260};
const ScreenBox kHigh{600, 470, 660, 510};
const ScreenBox kAtQuestion{600, 664, 660, 704};

const Case kCases[] = {
    {"rising card under a bare question", {kBelow, kLow, kHigh, kAtQuestion}, -6, false, false, true},
    {"rising card behind the question's plate", {kBelow, kLow, kHigh, kAtQuestion}, -6, true, false, false},
    {"rising card drawn over the plate", {kBelow, kLow, kHigh, kAtQuestion}, 40, true, false, true},
    {"card dropping in on the screen", {kLow, kLow, kHigh, kAtQuestion}, -6, false, false, false},
    {"card that stood, then flies", {kBelow, kLow, kLow, kAtQuestion}, -6, false, false, false},
    {"question sliding along with the card", {kBelow, kLow, kHigh, kAtQuestion}, -6, false, true, false},
};

TEST(TravelWatchTest, ACardTravellingAcrossIsLookedAtAgainstWhatStands) {
    testing_support::TestEngine engine;
    platform::GameObject* screen = platform::GameObject::Create("Game");
    platform::GameObject* banner = platform::GameObject::Create("QuestionPromptArea", screen->transform());
    platform::GameObject* question = platform::GameObject::Create("Text", banner->transform());
    platform::GameObject* plate = platform::GameObject::Create("PlateMiddle", banner->transform());
    platform::GameObject* card = platform::GameObject::Create("Card", screen->transform());
    platform::GameObject* word = platform::GameObject::Create("Text", card->transform());

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // One frame of the four looks; `step` a frame earlier, the card 2 pixels lower if it moves then.
        auto frame = [&](int look, bool stepBefore) {
            ScreenFrame f;
            f.width = kWidth;
            f.height = kHeight;
            auto add = [&](Kind kind, const std::string& name, ScreenBox box, platform::GameObject* go,
                           double order) {
                LayoutItem item;
                item.kind = kind;
                item.name = name;
                item.box = box;
                item.object = go;
                item.id = go->GetInstanceID();
                item.screen = screen->GetInstanceID();
                item.drawOrder = order;
                f.items.push_back(item);
            };
            const float slide = c.questionMoves ? 40.0f * static_cast<float>(look) : 0.0f;
            add(Kind::Text, "text \"Find the word dog\"", Right(kQuestion, slide), question, 30);
            if (c.plate) {
                add(Kind::Holder, "holder plate", Right(kPlate, slide), plate, 29);
                f.items[0].holder = 1;
            }
            ScreenBox at = c.card[look];
            const bool moving = look > 0 && c.card[look].y0 != c.card[look - 1].y0;
            if (stepBefore && (moving || look == 0)) at = Up(at, -2.0f);
            add(Kind::Text, "text \"our\"", at, word, c.cardOrder);
            return f;
        };
        testing_support::TravelWatch watch;
        for (int look = 0; look < 4; ++look) watch.Look(frame(look, false), frame(look, true));
        std::string named;
        for (const std::string& fault : testing_support::LayoutFaults(frame(3, false), frame(3, true),
                                                                      frame(2, false), watch.travelling()))
            if (fault.find("\"our\"") != std::string::npos &&
                fault.find("Find the word") != std::string::npos)
                named += fault + "\n";
        EXPECT_EQ(!named.empty(), c.named) << named;
    }
}

}  // namespace
