// The parachute game: drop positions and sizes once per cycle of five, depth by size, the sway's side,
// the fall's length, the freeze after a wrong tap (canopy swing included) and the canopy colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamekit/GameTileText.h"
#include "games/find/FindParachuteGame.h"
#include "games/find/FindTemplateParts.h"
#include "games/find/FindTestRig.h"
#include "games/find/Parachute.h"
#include "platform/render/TextMesh.h"

namespace {

using namespace findtest;

TEST(ParachuteTest, EveryCycleOfFiveUsesEachDropPointAndEachSizeOnce) {
    FindTestRig t;
    auto* game = t.Make<FindParachuteGame>(kParachutes, Topic::MATH);
    // The upper edge of the box, from which every parachute has to start, whatever its size.
    const float top = game->boxSize.center.y + game->boxSize.extents.y;
    std::vector<std::pair<float, float>> drops;  // (x, size)
    for (int i = 0; i < 40; ++i) {
        game->AddAndAnimTarget(false, 1);
        if (i == 0) {
            EXPECT_EQ(game->startXPosIndex, 0);  // the first parachute starts a new cycle
        }
        platform::Transform* tr = game->newTarget->transform();
        const platform::Vector3 p = tr->localPosition();
        const float k = tr->localScale().x;
        EXPECT_FLOAT_EQ(p.y, top);
        // The depth follows from the size: 1.3 gives -0.3 and 0.9 gives 0.1, so a smaller z means
        // nearer to the viewer.
        EXPECT_FLOAT_EQ(p.z, 1.0f - k) << "bigger parachutes in front";
        EXPECT_FLOAT_EQ(tr->localScale().y, k);
        EXPECT_FLOAT_EQ(tr->localScale().z, 1.0f);
        drops.emplace_back(p.x, k);
    }
    std::set<std::pair<float, float>> pairings;
    // Forty parachutes make eight cycles, and cycle 2, for example, covers entries 10 to 14. The
    // grouping holds only because the first parachute started a new cycle.
    for (int cycle = 0; cycle < 8; ++cycle) {
        std::vector<float> xs, ks;
        for (int i = 0; i < 5; ++i) {
            xs.push_back(drops[static_cast<size_t>(cycle * 5 + i)].first);
            ks.push_back(drops[static_cast<size_t>(cycle * 5 + i)].second);
            pairings.insert(drops[static_cast<size_t>(cycle * 5 + i)]);
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ks.begin(), ks.end());
        // Sorted first, as the order within a cycle is free. A drop point used twice would push
        // another one out and break the equality.
        EXPECT_EQ(xs, (std::vector<float>{-3.5f, 0.0f, 3.3f, 7.0f, 10.0f})) << "cycle " << cycle;
        EXPECT_EQ(ks, (std::vector<float>{0.9f, 1.0f, 1.1f, 1.2f, 1.3f})) << "cycle " << cycle;
    }
    // If each drop point kept its size there would be just five pairs over all forty parachutes.
    EXPECT_GT(pairings.size(), 5u) << "sizes are paired with drop points afresh each cycle";
}

TEST(ParachuteTest, AParachuteSwaysOutwardFirstAndTakesNineSecondsToFall) {
    FindTestRig t;
    auto* game = t.Make<FindParachuteGame>(kParachutes, Topic::MATH);
    std::vector<platform::Ref<platform::GameObject>> made;
    std::vector<float> drop;
    // Five make one full cycle, so each drop point is tried once. No step runs between them, so
    // they all start falling together.
    for (int i = 0; i < 5; ++i) {
        game->AddAndAnimTarget(false, 1);
        made.push_back(game->newTarget);
        drop.push_back(game->newTarget->transform()->localPosition().x);
    }
    // Early enough that every parachute is still on its first swing outward. Later it may already
    // be on its way back, and the comparison below would mean nothing.
    t.engine.Advance(0.8f);
    for (size_t i = 0; i < made.size(); ++i) {
        const float x = made[i]->transform()->localPosition().x;
        // Left of the centre outward means a smaller x. From the centre on it means a larger one,
        // so a drop exactly in the middle counts as right.
        if (drop[i] < game->boxSize.center.x) {
            EXPECT_LT(x, drop[i]) << "dropped at " << drop[i];
        } else {
            EXPECT_GT(x, drop[i]) << "dropped at " << drop[i];
        }
    }
    // Stops a tenth of a second before the fall is over, at 8.9 of 9 seconds, when all five must
    // still be there. The next advance goes to 9.1, when all must be gone.
    t.engine.Advance(FindParachuteGame::kFallSeconds - 0.8f - 0.1f);
    EXPECT_EQ(game->activeItems.size(), 5u);
    t.engine.Advance(0.2f);
    for (const auto& m : made) EXPECT_FALSE(m);
    EXPECT_TRUE(game->activeItems.empty());
}

TEST(ParachuteTest, AWrongTapFreezesTheFallTheSwayAndTheSwingForHalfASecond) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindParachuteGame>(kParachutes, Topic::MATH);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    // Lets several parachutes come out and get well into their fall and swing, so that a freeze
    // can be told from not having moved yet.
    t.engine.Advance(4.0f);
    testing_support::FindSolver solver(t.engine, *game);
    ASSERT_TRUE(solver.TapWrong());
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->loopPaused; }, 0.2f));
    struct Still {
        platform::Ref<platform::GameObject> target;
        platform::Vector3 place;
        float swing;
    };
    std::vector<Still> still;
    for (const auto& item : game->activeItems) {
        if (!item) continue;
        auto* parachute = item->GetComponent<Parachute>();
        // The swing turns a child of the target, apart from the target's own place, so it could go
        // on while the fall stands still and needs its own check.
        still.push_back(
            {item, item->transform()->localPosition(), parachute->parachuteTarget->localEulerAngles().z});
    }
    // More than one, so that the freeze is also seen on parachutes that were not tapped.
    ASSERT_GT(still.size(), 1u);
    // Still inside the half second; with the next advance 0.7 seconds have passed, and play must
    // be running again.
    t.engine.Advance(0.4f);
    for (const Still& s : still) {
        if (!s.target) continue;
        EXPECT_FLOAT_EQ(s.target->transform()->localPosition().x, s.place.x);
        EXPECT_FLOAT_EQ(s.target->transform()->localPosition().y, s.place.y);
        EXPECT_FLOAT_EQ(s.target->GetComponent<Parachute>()->parachuteTarget->localEulerAngles().z, s.swing);
    }
    t.engine.Advance(0.3f);
    EXPECT_FALSE(game->loopPaused);
    for (const Still& s : still) {
        if (s.target) {
            // Lower than where it was frozen, so the fall was taken up again and not only the flag
            // cleared.
            EXPECT_LT(s.target->transform()->localPosition().y, s.place.y);
        }
    }
}

TEST(ParachuteTest, TheCanopyTakesTwoColoursOfThePaletteWithShadedHems) {
    FindTestRig t;
    std::set<std::pair<float, float>> firstTwo;
    for (int i = 0; i < 12; ++i) {
        platform::GameObject* go = platform::Templates::Instantiate("ParachuteTargetText");
        auto* p = go->GetComponent<Parachute>();
        // Built only for its default palette, which serves as the reference for the colours of the
        // instantiated parachute.
        const Parachute fresh;
        // Alpha is left out, because the canopy sets its own. The small tolerance allows for
        // rounding in the colour values.
        auto inPalette = [&](platform::Color c) {
            return std::any_of(fresh.colors.begin(), fresh.colors.end(), [&](platform::Color q) {
                return std::fabs(q.r - c.r) < 1e-4f && std::fabs(q.g - c.g) < 1e-4f &&
                       std::fabs(q.b - c.b) < 1e-4f;
            });
        };
        const platform::Color a = p->chute1->color, b = p->chute2->color;
        EXPECT_TRUE(inPalette(a));
        EXPECT_TRUE(inPalette(b));
        EXPECT_FALSE(a == b);
        EXPECT_FLOAT_EQ(a.a, Parachute::kCanopyAlpha);
        // The hem is its panel's colour multiplied by kShade. Only red, green and blue are
        // darkened, so the alpha checked below stays that of the canopy.
        EXPECT_FLOAT_EQ(p->chute1dark->color.r, a.r * Parachute::kShade);
        EXPECT_FLOAT_EQ(p->chute2dark->color.b, b.b * Parachute::kShade);
        EXPECT_FLOAT_EQ(p->chute2dark->color.a, Parachute::kCanopyAlpha);
        // One channel from each panel is enough to tell pairs apart roughly; different pairs that
        // happen to share both values only lower the count.
        firstTwo.insert({a.r, b.g});
        platform::DestroyImmediate(go);
    }
    EXPECT_GT(firstTwo.size(), 3u) << "each parachute shuffles the palette";
}

// Every letter and number a card can hold keeps its ink on the card: tails ("g", "p") as well as tall
// strokes ("b", "l") and capitals.
TEST(ParachuteTest, EveryLetterAndNumberStaysOnItsCard) {
    FindTestRig t;
    platform::GameObject* go = platform::Templates::Instantiate("ParachuteTargetText");
    ASSERT_NE(go, nullptr);
    auto* tile = go->GetComponent<GameTileText>();
    ASSERT_TRUE(tile && tile->text);
    platform::TextMesh* text = tile->text.get();
    std::vector<std::string> faces;
    for (char c = 'a'; c <= 'z'; ++c) faces.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) faces.emplace_back(1, c);
    // Goes up to 10, the highest number the number goal asks, so a face with two digits is
    // measured too.
    for (int n = 0; n <= 10; ++n) faces.push_back(std::to_string(n));
    // The text bounds are relative to the text object, so its height on the target is added before
    // they are compared with the card.
    const float y = text->transform()->localPosition().y;
    for (const std::string& face : faces) {
        text->text = face;
        const platform::Bounds ink = text->textBounds();
        // A face without ink would have no height and could pass both limits below without having
        // been drawn at all.
        ASSERT_GT(ink.size().y, 0.0f) << face;
        // In the card's own units: the card spans the kit tile, centred on the target.
        EXPECT_GE(y + ink.min().y, -findparts::kTileHalfSize) << "\"" << face << "\" hangs below its card";
        EXPECT_LE(y + ink.max().y, findparts::kTileHalfSize) << "\"" << face << "\" runs over its card's top";
    }
    platform::DestroyImmediate(go);
}

}  // namespace
