// The shape-cutting game on the game rig: the matching rule, the target made by the automatic cut, the
// slides of a right and a wrong cut and their timings, the replacement shape and the guards around them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "games/shapes/CuttableShapeTemplates.h"
#include "games/shapes/ShapeCutRig.h"
#include "platform/geom/PolygonSlicer.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "support/ShapeCutSolver.h"

namespace {

using platform::Polygon;
using platform::Vector2;
using platform::Vector3;
using shapecut::CutRig;

using testing_support::WrongCut;

// When an object first moved away from where it stood, and when it came to rest at a point.
struct Motion {
    // Both times are in seconds from the start of Watch, and -1 means it was not seen within the
    // time allowed.
    float started = -1.0f;
    float arrived = -1.0f;
};
// Looks at the piece once a frame and stops when it arrives, when it is destroyed or when
// maxSeconds have passed. The target is compared in all three coordinates, so callers must give
// the z at which the slide ends.
Motion Watch(CutRig& r, platform::GameObject* piece, Vector3 to, float maxSeconds) {
    Motion m;
    // The piece may be destroyed while it is watched. The Ref then turns false, where a plain
    // pointer would dangle.
    platform::Ref<platform::GameObject> ref(piece);
    const Vector3 from = piece->transform()->position();
    const float t0 = platform::Time::time();
    r.rig.engine.RunUntil(
        [&] {
            if (!ref) return true;
            const Vector3 p = ref->transform()->position();
            const float now = platform::Time::time() - t0;
            // A move is first seen at the end of the frame that made it, so one frame is taken off
            // to get the time the slide began.
            if (m.started < 0 && Vector3::Distance(p, from) > 1e-4f)
                m.started = now - testing_support::TestEngine::kFrame;
            if (m.arrived < 0 && Vector3::Distance(p, to) < 1e-4f) m.arrived = now;
            return m.arrived >= 0;
        },
        maxSeconds);
    return m;
}

TEST(SpriteCutterGameTest, PiecesMatchWhenThreeQuartersOfTheirPointsAgreeWithinTheTolerance) {
    const Polygon square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* what;
        Polygon other;
        bool matches;
    };
    // Points are compared with the one at the same index, and three of the square's four must
    // agree. In the 0.05 rows the third point is far off, so the first decides: counted, it would
    // make three of four and a match; not counted, two of four fail. Five points against four fail
    // even though four agree, and a shifted order leaves no index agreeing.
    const Case cases[] = {
        {"the same points", square, true},
        {"three of four close, one far", {{0, 0}, {1, 0}, {1, 1}, {3, 3}}, true},
        {"just inside the tolerance", {{0.049f, -0.049f}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"two of four close", {{0, 0}, {1, 0}, {2, 2}, {3, 3}}, false},
        {"exactly 0.05 in x does not count", {{0.05f, 0}, {1, 0}, {2, 2}, {0, 1}}, false},
        {"exactly 0.05 in y does not count", {{0, 0.05f}, {1, 0}, {2, 2}, {0, 1}}, false},
        {"an extra point never matches", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}}, false},
        {"the same points in another order", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteCutterGame::PolygonsMatch(c.other, square), c.matches) << c.what;
    }
    // With no points there is no share to reach, and an empty outline must not pass as a right
    // answer.
    EXPECT_FALSE(SpriteCutterGame::PolygonsMatch({}, {})) << "two empty outlines";
}

TEST(SpriteCutterGameTest, TheAutomaticCutLeavesOneGreenPieceAtTheTargetPlace) {
    CutRig r;
    ASSERT_NE(r.game, nullptr);
    platform::GameObject* target = r.game->shapeSolution.get();
    ASSERT_NE(target, nullptr);
    // The automatic cut has already run when the rig is built, so it is the first report. In the
    // tests below the player's first cut is therefore the second.
    EXPECT_EQ(r.slices.Reports(), 1);
    int live = 0;
    // A destroyed piece shows either as a Ref that has turned false or as an object still waiting
    // for its destruction, so both are left out of the count.
    for (const auto& piece : r.slices.listener->reports.front())
        if (piece && !piece->IsPendingDestroy()) ++live;
    EXPECT_EQ(live, 1) << "every piece but the target is destroyed";
    r.rig.engine.Step();
    EXPECT_EQ(target->transform()->parent(), r.game->gameContent->transform());
    const Vector3 at = target->transform()->localPosition();
    EXPECT_NEAR(Vector3::Distance(at, SpriteCutterGame::kSolutionPlace), 0.0f, 0.3f)
        << "only the push moved it";
    EXPECT_EQ(target->GetComponent<platform::MeshRenderer>()->color, SpriteCutterGame::kSolutionTint);
    // The slice object is free for the child, and the copy's points are gone.
    EXPECT_FALSE(r.slicer->pelkSlicerObject.lockPath);
    EXPECT_TRUE(r.slicer->pelkSlicerObject.pointsList.empty());
    bool counted = false;
    for (const auto& line : r.rig.engine.log().lines())
        counted = counted || (line.level == platform::LogLevel::Info && line.text == "9");
    EXPECT_TRUE(counted) << "the copy logs how many points it had (8 edges, 1 centre)";
    // Passing true includes inactive children. Apart from the player's shape, any cuttable shape
    // still found here is the copy used for the automatic cut, and its points must be off.
    for (auto* copy : r.game->gameContent->GetComponentsInChildren<PelkCuttableShape>(true)) {
        if (copy == r.Shape()) continue;
        for (auto* point : copy->GetComponentsInChildren<PelkSlicerControlPoint>(true))
            EXPECT_FALSE(point->gameObject()->activeSelf());
    }
    EXPECT_EQ(r.Shape(), r.game->activeShapeObject.get()) << "the child cuts the shape below the slicer";
}

TEST(SpriteCutterGameTest, TheRightCutSlidesTheMatchingPieceOntoTheTargetAndEndsTheGame) {
    CutRig r;
    const auto cut = testing_support::TargetCut(*r.game);
    ASSERT_TRUE(cut.has_value());
    r.Cut(cut->first, cut->second);
    ASSERT_EQ(r.slices.Reports(), 2);
    const auto& pieces = r.slices.listener->reports.back();
    ASSERT_EQ(pieces.size(), 2u);
    const auto* target = r.game->shapeSolution->GetComponent<platform::PolygonCollider2D>();
    platform::GameObject* right = nullptr;
    platform::GameObject* cutoff = nullptr;
    // The conditional picks which of the two pointers is assigned: right for the piece that
    // matches the target, cutoff for the other. Were both to match, or neither, one pointer would
    // stay null and an assertion below would fail.
    for (const auto& piece : pieces) {
        (SpriteCutterGame::PolygonsMatch(piece->GetComponent<platform::PolygonCollider2D>()->points,
                                         target->points)
             ? right
             : cutoff) = piece.get();
    }
    ASSERT_NE(right, nullptr);
    ASSERT_NE(cutoff, nullptr);
    EXPECT_TRUE(r.game->Judging());
    EXPECT_TRUE(r.slicer->input.IsStopped(0)) << "no second cut while this one is judged";

    // Taken while the piece is alive, so that its destruction can be seen after the slide.
    platform::Ref<platform::GameObject> cutoffRef(cutoff);
    const Vector3 to = r.game->shapeSolution->transform()->position();
    // The slide goes to the target's x and y but ends at z 0, so the target's own z would never be
    // reached.
    const Motion m = Watch(r, right, {to.x, to.y, 0.0f}, 5.0f);
    EXPECT_NEAR(m.started, 1.5f, 0.05f) << "with a cut-off piece the slide waits 1.5 s";
    // Pieces start from where the shape stood, so the slide should last the distance from kPlace
    // to the target divided by the slide speed.
    const float distance = Vector3::Distance({CutRig::kPlace.x, CutRig::kPlace.y, 0.0f}, {to.x, to.y, 0.0f});
    EXPECT_NEAR(m.arrived - m.started, distance / SpriteCutterGame::kSlideSpeed, 0.05f);
    EXPECT_TRUE(r.rig.engine.RunUntil([&] { return r.game->gameEndTriggered; }, 0.1f))
        << "the end follows the slide";
    EXPECT_FALSE(cutoffRef) << "the faded cut-off piece is destroyed";
    EXPECT_FALSE(r.game->Listening()) << "the end unsubscribes from ShapeSliced";
    r.rig.engine.Advance(1.0f);
    EXPECT_EQ(r.rig.EndEvents(), 1);
    EXPECT_EQ(r.rig.KnackEvents(), 0) << "the game reports no answers";
}

TEST(SpriteCutterGameTest, EveryShapeGivesTwoPiecesForEveryCutAndTheTargetCanBeCutEitherWay) {
    for (const std::string& key : cuttable_shapes::TemplateKeys()) {
        // Besides varying the game, the seed picks the drawing direction below: 1 and 3 forwards,
        // 2 and 4 backwards.
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(key + " seed " + std::to_string(seed));
            CutRig r(key, {}, seed);
            ASSERT_NE(r.game->shapeSolution.get(), nullptr);
            const PelkCuttableShape* shape = r.Shape();
            const int n = static_cast<int>(shape->controlPoints.size());
            // Every pair of edge points cuts the outline in two.
            const auto* outline = shape->GetComponent<platform::PolygonCollider2D>();
            for (int i = 0; i < n; ++i) {
                // Starting at i + 1 takes each pair once and never a point with itself; the
                // square's 8 edge points give 28 cuts.
                for (int j = i + 1; j < n; ++j) {
                    // Local positions are used because the collider's outline is in the shape's
                    // own space, without its place or scale.
                    auto local = [&](int k) {
                        const Vector3 v =
                            shape->controlPoints[static_cast<size_t>(k)]->transform()->localPosition();
                        return Vector2(v.x, v.y);
                    };
                    const Vector3 c = shape->centerPoint->transform()->localPosition();
                    // The cut runs from one edge point through the centre to the other, and must
                    // leave exactly two pieces even when the two points are neighbours.
                    EXPECT_EQ(platform::PolygonSlicer::Slice(outline->points,
                                                             {local(i), {c.x, c.y}, local(j)}, 0.1f)
                                  .size(),
                              2u)
                        << i << "-" << j;
                }
            }
            // The pieces are canonical, so the right cut matches drawn either way round.
            const auto cut = testing_support::TargetCut(*r.game);
            ASSERT_TRUE(cut.has_value());
            if (seed % 2 == 0) {
                r.Cut(cut->second, cut->first);
            } else {
                r.Cut(cut->first, cut->second);
            }
            EXPECT_TRUE(r.rig.engine.RunUntil([&] { return r.game->gameEndTriggered; }, 5.0f));
        }
    }
    // The loop above covers only registered templates. An outline without a template would be
    // passed over silently, so the two counts must agree.
    EXPECT_EQ(cuttable_shapes::TemplateKeys().size(), cuttable_shapes::kOutlines.size());
}

TEST(SpriteCutterGameTest, ARightPieceStartsAfterOneSecondAloneAndAfterOneAndAHalfWithACutoff) {
    // DoCorrect is called directly with handmade pieces, which tests the timing apart from the
    // cutting and the matching.
    for (const bool withCutoff : {false, true}) {
        SCOPED_TRACE(withCutoff ? "with a cut-off piece" : "alone");
        CutRig r;
        const Vector3 to = r.game->shapeSolution->transform()->position();
        // A piece six units left of the target slides for half a second.
        auto make = [&](const char* name, Vector3 at) {
            platform::GameObject* piece =
                platform::GameObject::Create(name, r.game->gameContent->transform());
            piece->transform()->SetPosition(at);
            piece->AddComponent<platform::PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {0, 1}};
            piece->AddComponent<platform::MeshRenderer>();
            return piece;
        };
        // Only x differs from the target's, so the distance is exactly 6. Half a second for it
        // means a speed of about 12 units a second.
        platform::GameObject* right = make("Right", {to.x - 6.0f, to.y, 0.0f});
        // A null cut-off piece is a valid argument: there is nothing to fade, and the wait drops
        // from 1.5 seconds to 1.
        platform::GameObject* cutoff = withCutoff ? make("Cutoff", {0, 0, 0}) : nullptr;
        r.game->DoCorrect(right, cutoff);
        const Motion m = Watch(r, right, {to.x, to.y, 0.0f}, 5.0f);
        EXPECT_NEAR(m.started, withCutoff ? 1.5f : 1.0f, 0.05f);
        EXPECT_NEAR(m.arrived - m.started, 0.5f, 0.05f);
        EXPECT_TRUE(r.rig.engine.RunUntil([&] { return r.game->gameEndTriggered; }, 0.1f));
    }
}

TEST(SpriteCutterGameTest, AWrongCutSlidesBothPiecesInTurnThenANewShapeSpinsIn) {
    CutRig r;
    const auto cut = WrongCut(*r.game);
    ASSERT_TRUE(cut.has_value());
    platform::GameObject* target = r.game->shapeSolution.get();
    PelkCuttableShape* old = r.Shape();
    r.Cut(cut->first, cut->second);
    ASSERT_EQ(r.slices.Reports(), 2);
    // Copied, not referenced, because a later slice adds to reports and may move its storage. The
    // entries are Refs, so they turn false when the pieces are destroyed, which is checked further
    // down.
    const auto pieces = r.slices.listener->reports.back();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(r.slicer->input.IsStopped(0));
    // The second piece goes first, then the first one.
    const Vector3 to{target->transform()->position().x, target->transform()->position().y, 0.0f};
    // Despite its short name this is a time: the seconds a slide takes, distance over speed. It
    // serves for both pieces, as they set out from the same place.
    const float d = Vector3::Distance(pieces[0]->transform()->position(), to) / SpriteCutterGame::kSlideSpeed;
    Vector3 firstFrom = pieces[0]->transform()->position();
    float firstStarted = -1.0f;
    const Motion second = Watch(r, pieces[1].get(), to, 5.0f);
    EXPECT_NEAR(second.started, 1.5f, 0.05f);
    EXPECT_NEAR(second.arrived - second.started, d, 0.05f);
    // Watch returned at the moment of arrival, so taking the arrival time off the present gives
    // the clock time at which it began. The first piece's start is then measured from the same
    // zero.
    const float t0 = platform::Time::time() - second.arrived;
    r.rig.engine.RunUntil(
        [&] {
            // The Ref is tested first, since the piece could be destroyed before it is seen to
            // move; firstStarted would then stay -1 and fail the check below.
            if (pieces[0] && Vector3::Distance(pieces[0]->transform()->position(), firstFrom) > 1e-4f) {
                firstStarted = platform::Time::time() - t0 - testing_support::TestEngine::kFrame;
                return true;
            }
            return false;
        },
        5.0f);
    // The sum is 1.5 seconds of waiting, d for the second piece's slide, and one more second
    // before the first piece sets out.
    EXPECT_NEAR(firstStarted, d + 2.5f, 0.05f);
    EXPECT_EQ(r.game->shapeSolution.get(), target) << "the target stays";

    // Judging lasts until the replacement is in place, so one wait covers the first piece's slide,
    // the fading and the spin.
    ASSERT_TRUE(r.rig.engine.RunUntil([&] { return !r.game->Judging(); }, 10.0f));
    EXPECT_FALSE(pieces[0]) << "faded pieces are destroyed";
    EXPECT_FALSE(pieces[1]);
    PelkCuttableShape* next = r.Shape();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, old);
    // The game and the slicer must both have moved on to the new shape; if one kept the old shape,
    // the next cut would be made on a shape already cut.
    EXPECT_EQ(r.game->activeShapeObject.get(), next);
    EXPECT_FALSE(r.slicer->input.IsStopped(0));
    // After the spin the shape has to stand at the start position and full scale, or its points
    // would not be where the next cut expects them.
    const Vector3 at = next->transform()->position();
    EXPECT_NEAR(at.x, r.game->cuttableShapeStartPos.x, 1e-4f);
    EXPECT_NEAR(at.y, r.game->cuttableShapeStartPos.y, 1e-4f);
    EXPECT_NEAR(next->transform()->localScale().x, cuttable_shapes::kShapeScale, 1e-4f);
    EXPECT_FALSE(r.game->gameEndTriggered);
    EXPECT_EQ(r.rig.EndEvents(), 0);

    // The new shape can be cut right.
    const auto right = testing_support::TargetCut(*r.game);
    ASSERT_TRUE(right.has_value());
    r.Cut(right->first, right->second);
    EXPECT_TRUE(r.rig.engine.RunUntil([&] { return r.game->gameEndTriggered; }, 5.0f));
}

TEST(SpriteCutterGameTest, AWrongCutOfOnePieceSlidesThatPieceAndStillBringsANewShape) {
    CutRig r;
    platform::GameObject* piece = platform::GameObject::Create("Lone", r.game->gameContent->transform());
    piece->AddComponent<platform::PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {0, 1}};
    piece->AddComponent<platform::MeshRenderer>();
    PelkCuttableShape* old = r.Shape();
    // Goes straight to the judging with a single piece whose outline is not the target's. The
    // wrong-cut path has to manage without a second piece and still wait 1.5 seconds.
    r.game->CompareResults({piece});
    const Vector3 to = r.game->shapeSolution->transform()->position();
    const Motion m = Watch(r, piece, {to.x, to.y, 0.0f}, 5.0f);
    EXPECT_NEAR(m.started, 1.5f, 0.05f);
    ASSERT_TRUE(r.rig.engine.RunUntil([&] { return !r.game->Judging(); }, 10.0f));
    EXPECT_NE(r.Shape(), old);
    EXPECT_EQ(r.rig.engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST(SpriteCutterGameTest, CutsThatComeWhileACutIsJudgedOrWithNoPiecesAreNotAnswers) {
    CutRig r;
    const auto cut = WrongCut(*r.game);
    r.Cut(cut->first, cut->second);
    ASSERT_TRUE(r.game->Judging());
    const auto right = testing_support::TargetCut(*r.game);
    // Even forced past the stopped input, a second cut changes nothing: the old shape is cut already.
    r.Cut(right->first, right->second);
    // Still the automatic cut and the wrong one; the forced cut produced no slice.
    EXPECT_EQ(r.slices.Reports(), 2);
    r.game->CompareResults({});
    // A right cut waits 1.5 seconds before its slide, so three seconds would leave an accepted one
    // another 1.5 to slide and end the game.
    r.rig.engine.Advance(3.0f);
    EXPECT_FALSE(r.game->gameEndTriggered);
}

// A copy of the square under another name: a replacement the target can still be matched with.
const platform::TemplateRegistrar kTwin("TestCuttableTwin", [](platform::Transform* parent) {
    // The registrar is built before any test runs, but this body runs only when the twin is asked
    // for. The square's template therefore need not be registered first.
    platform::GameObject* go = platform::Templates::Instantiate(shapecut::kSquare, parent);
    if (go) go->name = "Twin";
    return go;
});

TEST(SpriteCutterGameTest, TheReplacementComesFromItsEntryAndAnEntryThatCannotMatchFallsBackToTheFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> shapes;
        int index;
        int expected;
        bool warned;
    };
    // An index of 1 is kept only when that entry exists and has the first shape's outline. A
    // different outline, an index out of range or an unknown name goes back to entry 0 with a
    // warning, since the target was cut from the first shape and could not be matched otherwise.
    const Case cases[] = {
        {"a twin of the first shape", {shapecut::kSquare, "TestCuttableTwin"}, 1, 1, false},
        {"another outline", {shapecut::kSquare, "CuttableShape_triangle"}, 1, 0, true},
        {"past the end", {shapecut::kSquare}, 3, 0, true},
        {"below zero", {shapecut::kSquare}, -1, 0, true},
        {"no such template", {shapecut::kSquare, "NoSuchShape"}, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda sets the list and the index while the rig is being built, early enough for
        // the game to check them: activeShapeInd is already corrected when the constructor
        // returns.
        CutRig r(shapecut::kSquare, [&](SpriteCutterGame& g) {
            g.shapes = c.shapes;
            g.activeShapeInd = c.index;
        });
        EXPECT_EQ(r.game->activeShapeInd, c.expected);
        EXPECT_EQ(r.rig.engine.log().Contains("cannot match the target's shape"), c.warned);
        const auto cut = WrongCut(*r.game);
        // The chosen entry appears only as a replacement, so a wrong cut is needed to bring it in.
        // Its name then tells the twin from the square, whose outlines are the same.
        r.Cut(cut->first, cut->second);
        ASSERT_TRUE(r.rig.engine.RunUntil([&] { return !r.game->Judging(); }, 10.0f));
        EXPECT_EQ(r.Shape()->gameObject()->name, c.expected == 1 ? "Twin" : shapecut::kSquare);
        EXPECT_NE(r.game->shapeSolution.get(), nullptr);
    }
}

TEST(SpriteCutterGameTest, TheFirstCutBecomesTheTargetWhenTheAutomaticCutGaveNothing) {
    CutRig r;
    // Recreates the state after an automatic cut without pieces: no target, and an empty result
    // handed to CompareResults, which must log it and carry on.
    r.game->shapeSolution = nullptr;
    r.game->CompareResults({});
    EXPECT_TRUE(r.rig.engine.log().Contains("gave no pieces"));
    const auto before = r.slices.Reports();
    r.Cut(0, 4);
    EXPECT_EQ(r.slices.Reports(), before + 1);
    EXPECT_NE(r.game->shapeSolution.get(), nullptr);
    // With no target there is nothing to compare with, so this cut supplies one and is not judged.
    // The slice object must be unlocked too, as it is after the automatic cut, for the player's
    // next cut.
    EXPECT_FALSE(r.game->Judging());
    EXPECT_FALSE(r.slicer->pelkSlicerObject.lockPath);
}

}  // namespace
