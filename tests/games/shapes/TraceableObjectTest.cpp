// The tracing figure on a fixture of two straight strokes: the tracer's move rule, the guards on control
// point hits, the release rule at 0.9 of a stroke, the praise on the last stroke, the hop between strokes
// and its release distance, the completion callback, and the mended faults (a release or a tap after a
// finished stroke, a release during a hop, strokes of two points).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/shapes/Line.h"
#include "games/shapes/TraceRig.h"
#include "platform/log/Log.h"
#include "support/TestEngine.h"

namespace {

using namespace tracetest;

// Counts logged texts, not occurrences: a text that holds the fragment twice adds one. Texts above
// Warning count as well, so a refusal logged as an error would still be found.
int Warnings(testing_support::GameRig& rig, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : rig.engine.log().TextsAtLeast(platform::LogLevel::Warning))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// A world point in the plane of the figure, for the path's distance lookups, which take three
// coordinates; DragUpdate takes its finger in two.
Vector3 At(float x, float y) { return {x, y, 0.0f}; }

// ---- set-up ----

TEST(TraceableObjectTest, StartsOnTheFirstStrokeWithOverallIndicesAndTheFirstStrokeListening) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    ASSERT_EQ(t.figure->PointCount(0), 41);
    ASSERT_EQ(t.figure->PointCount(1), 34);
    EXPECT_EQ(t.figure->activePathInd, 0);
    EXPECT_FALSE(t.figure->finalShapeStarted);
    // idx runs on over the strokes: the first stroke has 0 to 40, so the second begins at 41. The
    // guards on hits compare these overall numbers, while activeControlPointInd starts again at 0
    // on each stroke.
    EXPECT_EQ(t.ControlPoint(0, 0)->idx, 0);
    EXPECT_EQ(t.ControlPoint(0, 40)->idx, 40);
    EXPECT_EQ(t.ControlPoint(1, 0)->idx, 41);
    EXPECT_TRUE(t.ControlPoint(0, 20)->IsActive());
    EXPECT_FALSE(t.ControlPoint(1, 0)->IsActive()) << "strokes still to come do not listen";
    EXPECT_EQ(t.tracer->shape.get(), t.figure);
    EXPECT_NEAR(t.Point(0, 1).x - t.Point(0, 0).x, TraceableObject::kControlPointSpacing, 1e-4f);
}

TEST(TraceableObjectTest, ASingleStrokeFigureIsOnItsFinalStrokeFromTheStart) {
    TraceRig t({Straight({-2, 0}, {2, 0})});
    ASSERT_TRUE(t.Ready());
    EXPECT_TRUE(t.figure->finalShapeStarted);
    t.Hold();
    // HitAlong hits points 1 to n - 1, each hit moving the active point on by one, and then hits n
    // - 1 again. That extra hit, with the active point already on the last one, is what finishes
    // the stroke.
    t.HitAlong();
    EXPECT_TRUE(t.figure->IsComplete());
}

// ---- the tracer's moves ----

TEST(TraceableObjectTest, TheTracerMovesOnlyForwardByLessThanTheStepLimit) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    struct Move {
        Vector2 finger;
        bool accepted;
        const char* why;
    };
    // The rows run in order on one tracer, and each is judged from the last accepted place, so
    // they can't be reordered. After the first row the tracer is 1.0 along the stroke. x 0.5 is
    // 3.5 along, a step of 2.5; x -0.6 is 2.4 along, a step of 1.4; x 0.4 is then 3.4 along, a
    // step of 1.0.
    const Move moves[] = {
        {{-2.0f, 1.2f}, true, "one unit along, a little off the line"},
        {{-2.5f, 1.0f}, false, "backwards"},
        {{-2.0f, 1.0f}, false, "no farther than before"},
        {{0.5f, 1.0f}, false, "a step of 2.5"},
        {{-0.6f, 1.0f}, true, "a step of 1.4"},
        {{0.4f, 0.1f}, true, "0.9 below the line still holds"},
    };
    // prevPos is a distance along the stroke, not a coordinate. It is kept beside the position so
    // that a refused move can be shown to change neither.
    float prev = t.tracer->prevPos;
    Vector3 at = t.tracer->transform()->position();
    for (const Move& m : moves) {
        SCOPED_TRACE(m.why);
        t.tracer->DragUpdate(m.finger);
        if (m.accepted) {
            EXPECT_GT(t.tracer->prevPos, prev);
            EXPECT_NEAR(t.tracer->transform()->position().x, m.finger.x, 1e-3f);
            EXPECT_NEAR(t.tracer->transform()->position().y, 1.0f, 1e-3f) << "the tracer sits on the stroke";
            EXPECT_FLOAT_EQ(t.tracer->transform()->position().z, TraceableObject::kTracerDepth);
            // pos holds where the finger last was on an accepted move; the release rule measures
            // from it, so it has to keep up with the tracer.
            EXPECT_FLOAT_EQ(t.tracer->pos.x, m.finger.x);
        } else {
            EXPECT_FLOAT_EQ(t.tracer->prevPos, prev);
            EXPECT_EQ(t.tracer->transform()->position(), at);
        }
        prev = t.tracer->prevPos;
        at = t.tracer->transform()->position();
        // A refused move is only ignored. The tracer stays held, so the finger can come back and
        // carry on from the same place.
        EXPECT_TRUE(t.tracer->isDragging);
    }
}

TEST(TraceableObjectTest, AStepOfExactlyTheLimitIsIgnoredAndOneJustUnderIsTaken) {
    for (const bool under : {false, true}) {
        SCOPED_TRACE(under ? "just under 1.5" : "exactly 1.5");
        TraceRig t(TwoStrokes());
        ASSERT_TRUE(t.Ready());
        t.Hold();
        // x 0 is about 3.0 along the stroke, so prevPos is put at about 1.5 by hand. The step has
        // to be built from the measured d, because a finger position picked by eye could round to
        // either side of the limit.
        const float d = t.figure->activePath->GetClosestDistanceAlongPath(At(0.0f, 1.0f));
        // d - (d - 1.5) is exactly 1.5 in single precision.
        t.tracer->prevPos =
            under ? std::nextafter(d - DragTracer::kStepLimit, d) : d - DragTracer::kStepLimit;
        t.tracer->DragUpdate({0.0f, 1.0f});
        // An accepted move stores d itself in prevPos and a refused one leaves the smaller value,
        // so an exact comparison tells them apart.
        EXPECT_EQ(t.tracer->prevPos == d, under);
    }
}

TEST(TraceableObjectTest, AFarFingerDropsTheTracerOnlyOnAMoveThatWouldAdvance) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.tracer->DragUpdate({-2.0f, 1.0f});
    const float prev = t.tracer->prevPos;
    // This finger is 2.0 off the stroke, farther than the one that drops the tracer below, yet it
    // is only ignored: whether the move would advance is settled before the distance from the
    // stroke matters.
    t.tracer->DragUpdate({-2.5f, 3.0f});  // far, but behind
    EXPECT_TRUE(t.tracer->isDragging);
    EXPECT_FLOAT_EQ(t.tracer->prevPos, prev);
    t.tracer->DragUpdate({-1.5f, 2.01f});  // 1.01 off the stroke, ahead
    EXPECT_FALSE(t.tracer->isDragging);
    // The figure keeps its own dragging flag, and a drop must clear both. The tracer stays at its
    // last accepted place, 1.0 along, which is far too early for the release to finish the stroke.
    EXPECT_FALSE(t.figure->isDragging);
    EXPECT_FLOAT_EQ(t.tracer->prevPos, prev);
}

TEST(TraceableObjectTest, MovesAdvanceTheActivePointToTheShareOfTheStroke) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.tracer->DragUpdate({-2.0f, 1.0f});  // 1.0 of 6.1: floor(41 * 0.164) = 6
    EXPECT_EQ(t.figure->activeControlPointInd, 6);
    // A drag marks each point up to and including the active one as passed, even those the tracer
    // jumped over, and the points left behind stop listening. The active one itself still listens.
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(t.ControlPoint(0, i)->alreadyActivated) << i;
    EXPECT_FALSE(t.ControlPoint(0, 7)->alreadyActivated);
    EXPECT_TRUE(t.ControlPoint(0, 6)->IsActive());
    EXPECT_FALSE(t.ControlPoint(0, 3)->IsActive());
}

// ---- hits ----

TEST(TraceableObjectTest, HitsMayJumpTenPointsButNotElevenNorGoBackwards) {
    struct Case {
        int last;
        int hit;
        bool accepted;
        const char* warning;
    };
    // The limit of ten counts in both directions and is tested first: from 20, point 9 is eleven
    // back and is reported as a jump, while point 10 is ten back, gets past that test and is
    // reported as backwards. Hitting the same point again is accepted, which a stroke needs in
    // order to end on a second hit of its last point.
    const Case cases[] = {
        {0, 10, true, nullptr},
        {0, 11, false, "Attempt to jump more than 10 control points blocked"},
        {20, 30, true, nullptr},
        {20, 31, false, "Attempt to jump more than 10 control points blocked"},
        {20, 9, false, "Attempt to jump more than 10 control points blocked"},
        {20, 10, false, "Attempt to trace backwards blocked"},
        {20, 20, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " -> " + std::to_string(c.hit));
        TraceRig t(TwoStrokes());
        ASSERT_TRUE(t.Ready());
        t.Hold();
        // Only the overall index is set by hand; the active point stays where it was. This lets
        // the guard be tried from the middle of a stroke without tracing up to it.
        t.figure->lastControlPointOverallIndex = c.last;
        const int active = t.figure->activeControlPointInd;
        const size_t blotches = t.figure->blotches.size();
        t.figure->HandleControlPointHit(t.ControlPoint(0, c.hit));
        if (c.accepted) {
            EXPECT_EQ(t.figure->lastControlPointOverallIndex, c.hit);
            // An accepted hit moves the active point by one, however far the hit jumped: a hit on
            // point 10 at the start takes it from 0 to 1.
            EXPECT_EQ(t.figure->activeControlPointInd, active + 1);
            EXPECT_GT(t.figure->blotches.size(), blotches);
        } else {
            EXPECT_EQ(t.figure->lastControlPointOverallIndex, c.last);
            EXPECT_EQ(t.figure->activeControlPointInd, active);
            EXPECT_EQ(t.figure->blotches.size(), blotches);
            EXPECT_EQ(Warnings(t.rig, c.warning), 1);
        }
    }
}

TEST(TraceableObjectTest, AHitBehindTheLastAcceptedOneIsRefusedOnTheNextStrokeToo) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.HitAlong();
    ASSERT_EQ(t.figure->activePathInd, 1);
    // The last accepted index carries over the change of stroke. Point 38 is behind it but within
    // ten, so the refusal must be the backwards one and not the jump one.
    const int last = t.figure->lastControlPointOverallIndex;
    t.figure->HandleControlPointHit(t.ControlPoint(0, 38));
    EXPECT_EQ(t.figure->lastControlPointOverallIndex, last);
    EXPECT_EQ(Warnings(t.rig, "Attempt to trace backwards blocked"), 1);
}

TEST(TraceableObjectTest, EachAcceptedHitPaintsTheActivePointAndBackFillsWhatWasSkipped) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.tracer->DragUpdate({-2.0f, 1.0f});  // the active point jumps to 6
    // The hit is on point 7, but the paint goes to point 6, which was active when the hit came.
    // The drag itself painted nothing, so points 0 to 5 are filled in by this same hit.
    t.figure->HandleControlPointHit(t.ControlPoint(0, 7));
    // One blotch at point 6, and points 0 to 5 filled in behind it.
    EXPECT_EQ(t.figure->blotches.size(), 7u);
    // lastDrawnShape remembers how far the paint has got, and the active point moves on to 7,
    // ready to be painted by the next hit.
    EXPECT_EQ(t.figure->lastDrawnShape, 6);
    EXPECT_EQ(t.figure->activeControlPointInd, 7);
    for (const auto& blotch : t.figure->blotches) {
        ASSERT_TRUE(blotch);
        EXPECT_EQ(blotch->transform()->parent(), t.figure->transform());
        const Vector3 p = blotch->transform()->position();
        // Blotches are scattered a little and sized unevenly, so only ranges can be tested: up to
        // 0.15 from the stroke at y 1, and a scale from 1.05 (1.5 * 0.7) to 1.8 (1.5 * 1.2). The
        // 1e-4 allows for rounding.
        EXPECT_LE(std::abs(p.y - 1.0f), 0.15f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        const float s = blotch->transform()->localScale().x;
        EXPECT_GE(s, 1.5f * 0.7f - 1e-4f);
        EXPECT_LE(s, 1.5f * 1.2f + 1e-4f);
    }
}

TEST(TraceableObjectTest, HitsAreIgnoredWhileTheHintIsShown) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    t.Hold();
    // Set after the tracer is taken, so that the hint alone can be why the hit on point 1 does
    // nothing; without it the same hit would move the active point to 1.
    t.game->showingTutorial = true;
    t.figure->HandleControlPointHit(t.ControlPoint(0, 1));
    EXPECT_EQ(t.figure->activeControlPointInd, 0);
    EXPECT_TRUE(t.figure->blotches.empty());
}

TEST(TraceableObjectTest, TheTriggerReportsOnlyTheTracerAndOnlyWhileItIsHeld) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    auto* box = t.tracer->GetComponent<platform::BoxCollider2D>();
    TracerControlPoint* point = t.ControlPoint(0, 1);
    // The same collider enters the same point three times, with one condition changed each time:
    // not held, held under another tag, then held under the right tag. Only the last may count,
    // and the active point standing at 0 until then shows that the first two left no trace.
    point->OnTriggerEnter2D(box);
    EXPECT_EQ(t.figure->activeControlPointInd, 0) << "not held";
    t.Hold();
    t.tracer->gameObject()->tag = "Untagged";
    point->OnTriggerEnter2D(box);
    EXPECT_EQ(t.figure->activeControlPointInd, 0) << "not the path follower";
    t.tracer->gameObject()->tag = DragTracer::kPathFollowerTag;
    point->OnTriggerEnter2D(box);
    EXPECT_EQ(t.figure->activeControlPointInd, 1);
}

// ---- the praise ----

TEST(TraceableObjectTest, ThePraiseComesOnceAtTheMiddleOfTheLastStroke) {
    struct Case {
        float length;
        int points;
    };
    // Half of 7, 8 and 9 points is 3.5, 4 and 4.5, and the praise is expected at 4 for all three.
    // That fits halves rounded to the even number; rounding down would give 3 for the first, and
    // rounding up 5 for the last.
    for (const Case c : {Case{1.0f, 7}, Case{1.1f, 8}, Case{1.3f, 9}}) {
        SCOPED_TRACE(std::to_string(c.points) + " points");
        TraceRig t({Straight({-3, 1}, {3.1f, 1}), Straight({3.1f, 0.5f}, {3.1f, 0.5f - c.length})});
        ASSERT_TRUE(t.Ready());
        ASSERT_EQ(t.figure->PointCount(1), c.points);
        t.Hold();
        t.HitAlong();  // the first stroke: no praise
        ASSERT_EQ(t.figure->activePathInd, 1);
        EXPECT_FALSE(t.rig.Played(TraceableObject::kPraiseVoice));
        std::vector<int> praisedAt;
        for (int i = 1; i < c.points && !t.figure->IsComplete(); ++i) {
            const size_t before = t.rig.SoundTimes(TraceableObject::kPraiseVoice).size();
            // Read before the hit, because the hit moves the active point on. With hits from point
            // 1 upwards it is one behind i, so praise at 4 comes with the hit on point 5.
            const int active = t.figure->activeControlPointInd;
            t.figure->HandleControlPointHit(t.ControlPoint(1, i));
            // The count of praise sounds is compared before and after each hit, so a second praise
            // would add a second entry and fail the comparison with the single 4.
            if (t.rig.SoundTimes(TraceableObject::kPraiseVoice).size() > before) praisedAt.push_back(active);
        }
        EXPECT_EQ(praisedAt, std::vector<int>{4});
    }
}

// ---- releases ----

// The release test measures where the finger last was against the stroke, as the tracer does.
float ShareAt(const TraceRig& t, float x) {
    const StrokePath* stroke = t.figure->activePath.get();
    // The share is the distance along the stroke over its length: x 2.49 is 5.49 along a stroke of
    // 6.1, about 0.9. The fixed y of 1 makes this right for the first stroke only.
    return stroke->GetClosestDistanceAlongPath(At(x, 1.0f)) / stroke->length();
}

TEST(TraceableObjectTest, AReleasePastNineTenthsCompletesTheStrokeAndExactlyNineTenthsDoesNot) {
    TraceRig probe(TwoStrokes());
    ASSERT_TRUE(probe.Ready());
    // The last finger x at which the share is still at most 0.9, and the first beyond it.
    float lo = -3.0f, hi = 3.1f;
    // Halves the range down to two neighbouring floats, keeping the share at lo at or below 0.9
    // and the share at hi above it. A written-out 2.49 would not do, since rounding decides on
    // which side of 0.9 it falls.
    while (std::nextafter(lo, hi) < hi) {
        const float mid = lo + (hi - lo) * 0.5f;
        // When no float is left between the two, the midpoint rounds onto one of them; stopping
        // here keeps the loop from running on without progress.
        if (mid <= lo || mid >= hi) break;
        (ShareAt(probe, mid) > 0.9f ? hi : lo) = mid;
    }
    ASSERT_LE(ShareAt(probe, lo), 0.9f);
    ASSERT_GT(ShareAt(probe, hi), 0.9f);
    EXPECT_NEAR(ShareAt(probe, lo), 0.9f, 1e-6f);

    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond ? "just above 0.9" : "at 0.9");
        TraceRig t(TwoStrokes());
        ASSERT_TRUE(t.Ready());
        t.Hold();
        platform::LogCapture log;
        // The finger's position is set directly, without a drag, so the active point is still 0.
        // Only the share of the stroke can then complete it, not the rule for a release on the
        // last two points.
        t.tracer->pos = At(beyond ? hi : lo, 1.0f);
        t.tracer->DragStop(false);
        EXPECT_FALSE(t.tracer->isDragging);
        // The tracer hopping to the next stroke is not let go of a second time.
        EXPECT_FALSE(log.Contains("already completing"));
        EXPECT_FALSE(log.Contains("does not match"));
        if (beyond) {
            EXPECT_EQ(t.figure->activePathInd, 1);
            // Points 0 to 39 filled in: the stroke's last point is where the next blotch would go.
            EXPECT_EQ(t.figure->blotches.size(), 40u);
        } else {
            EXPECT_EQ(t.figure->activePathInd, 0);
            EXPECT_TRUE(t.figure->blotches.empty());
        }
        // The click belongs to letting go of the tracer and is played whether or not the stroke
        // was completed.
        EXPECT_TRUE(t.rig.Played("generic_click"));
    }
}

TEST(TraceableObjectTest, AReleaseOnTheLastTwoPointsCompletesTheStrokeWithoutBackFill) {
    for (const int fromEnd : {1, 2}) {
        SCOPED_TRACE(fromEnd);
        TraceRig t(TwoStrokes());
        ASSERT_TRUE(t.Ready());
        t.Hold();
        // Points 40 and 39 of 41 are made active by hand. The tracer has not been dragged along
        // the stroke, so it is the index that completes it and not the share of 0.9.
        t.figure->activeControlPointInd = t.figure->PointCount(0) - fromEnd;
        t.figure->OnDragRelease(t.tracer);
        EXPECT_EQ(t.figure->activePathInd, 1);
        EXPECT_TRUE(t.figure->blotches.empty());
        ASSERT_TRUE(t.figure->currentLine);
    }
}

TEST(TraceableObjectTest, AReleaseDuringAHopOrAfterTheEndFinishesNothing) {
    TraceRig t(TwoStrokes(1.0f));
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.HitAlong();
    ASSERT_EQ(t.figure->activePathInd, 1);
    ASSERT_TRUE(t.figure->shapeCompleting);
    // Hopping onto a stroke whose second-to-last point is active must not finish it.
    t.figure->activeControlPointInd = t.figure->PointCount(1) - 2;
    // No time has passed since the first stroke ended, so the hop is still under way. The release
    // goes straight to the figure, past the tracer, to try the figure's own guard.
    t.figure->OnDragRelease(t.tracer);
    EXPECT_EQ(t.figure->activePathInd, 1);
    EXPECT_FALSE(t.figure->IsComplete());
    EXPECT_GE(Warnings(t.rig, "Could not drag end of path. SHape already completing"), 1);
}

TEST(TraceableObjectTest, AForcedCompletionIsRefusedOnTheLastPointAndDuringAHop) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    // On the last point there is nothing left to force, so the call is refused although no hop is
    // under way. The warning text carries the flag, which lets the two refusals be counted apart.
    t.figure->activeControlPointInd = t.figure->PointCount(0) - 1;
    t.figure->ForceShapeComplete(t.tracer);
    EXPECT_EQ(t.figure->activePathInd, 0);
    EXPECT_EQ(Warnings(t.rig, "Could not force shape complete. shapeCompleting=False"), 1);
    // Moves off the last point first, so that the second refusal can only come from the hop.
    t.figure->activeControlPointInd = 3;
    t.figure->shapeCompleting = true;
    t.figure->ForceShapeComplete(t.tracer);
    EXPECT_EQ(t.figure->activePathInd, 0);
    EXPECT_EQ(Warnings(t.rig, "Could not force shape complete. shapeCompleting=True"), 1);
}

// The release test after a stroke is finished: the tracer's last position starts again at the new stroke,
// so neither that release nor a tap once the hop is over completes a next stroke that ends where the first
// did. The next strokes start far off (the hop lets go), beside the end (the tracer stays held) and right on
// it (a stroke coming back to where it began, a hop of no length); the first is finished by a release on
// its last two points, by a release past 0.9 of it, or by the tracer reaching its last point.
TEST(TraceableObjectTest, AFinishedStrokeNeverCompletesTheNextOneEndingWhereItEnded) {
    struct Next {
        const char* name;
        StrokeData stroke;
    };
    // Each of these ends at or within 0.2 of (3.1, 1), where the first stroke ends. A finger
    // position left over from the first stroke would therefore measure as the end of the new one,
    // past 0.9, and complete it at once.
    const Next nexts[] = {
        {"from far below", Straight({3.1f, -4.0f}, {3.1f, 1.0f})},
        {"from just short of the end", Straight({3.1f, -4.0f}, {3.1f, 0.8f})},
        {"from beside the end",
         {StrokeKind::Line, {{3.6f, 1.0f}, {3.6f, -2.0f}, {3.1f, -2.0f}, {3.1f, 1.0f}}}},
        {"from the end itself",
         {StrokeKind::Line, {{3.1f, 1.0f}, {3.6f, 1.0f}, {3.6f, -2.0f}, {3.1f, -2.0f}, {3.1f, 1.0f}}}},
    };
    enum class Finish { ReleaseOnLast, ReleaseOnSecondToLast, ReleasePastNineTenths, Reached };
    struct Way {
        const char* name;
        Finish finish;
        float lastX;  // the finger's last move along the first stroke
    };
    // The last x picks the active point as floor(41 * share): 3.0 gives 6.0 / 6.1 and point 40,
    // 2.9 gives point 39, and 2.6 gives point 37, which is short of the last two but past 0.9 with
    // a share of about 0.92. The x of the last row is not used.
    const Way ways[] = {
        {"released on the last point", Finish::ReleaseOnLast, 3.0f},
        {"released on the second-to-last point", Finish::ReleaseOnSecondToLast, 2.9f},
        {"released past 0.9", Finish::ReleasePastNineTenths, 2.6f},
        {"reached the last point", Finish::Reached, 0.0f},
    };
    for (const Next& next : nexts) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(next.name) + ", " + way.name);
            TraceRig t({Straight({-3, 1}, {3.1f, 1}), next.stroke});
            ASSERT_TRUE(t.Ready());
            const int n0 = t.figure->PointCount(0);
            const int n1 = t.figure->PointCount(1);
            int calls = 0;
            t.figure->shapeCompleteCallback = [&calls] { ++calls; };
            t.Hold();
            if (way.finish == Finish::Reached) {
                // The tracer is put at the end of the stroke because hits alone don't move it.
                // Left at the first point, it would be far from the start of each next stroke, and
                // the hops that should keep it held would let go.
                t.tracer->transform()->SetPosition(t.Point(0, n0 - 1) + Vector3(0, 0, -1));
                t.HitAlong();
                ASSERT_EQ(t.figure->activePathInd, 1);
            } else {
                // Steps of 1.0 stay under the step limit of 1.5, and the final move from x 2 is at
                // most 1.0 too. One leap from the start to the end would be ignored.
                for (float x = -2.0f; x <= 2.0f; x += 1.0f) t.tracer->DragUpdate({x, 1.0f});
                t.tracer->DragUpdate({way.lastX, 1.0f});
                const int expected = way.finish == Finish::ReleaseOnLast           ? n0 - 1
                                     : way.finish == Finish::ReleaseOnSecondToLast ? n0 - 2
                                                                                   : n0 - 4;
                ASSERT_EQ(t.figure->activeControlPointInd, expected);
                ASSERT_EQ(t.figure->activePathInd, 0);
            }
            // For the first three ways this release finishes the first stroke. For the last one
            // the stroke is already done, so it arrives on the new stroke and must do nothing
            // there.
            t.tracer->DragStop(false);
            ASSERT_EQ(t.figure->activePathInd, 1);
            EXPECT_EQ(t.figure->activeControlPointInd, 0) << "the release went on to the next stroke";
            // Distances start again at 0 with the new stroke. A value kept from the first, 5.6 or
            // more, would make the early moves along the new one look backwards.
            EXPECT_FLOAT_EQ(t.tracer->prevPos, 0.0f);
            EXPECT_NEAR(t.tracer->pos.x, t.Point(1, 0).x, 1e-3f);
            EXPECT_NEAR(t.tracer->pos.y, t.Point(1, 0).y, 1e-3f);

            t.Step(1.0f);  // the hop
            ASSERT_FALSE(t.figure->shapeCompleting);
            // Takes the tracer again, because a far hop has let go of it and the tap needs it
            // held.
            t.Hold();
            t.tracer->DragStop(false);  // a tap on the tracer at the new stroke's start
            EXPECT_EQ(t.figure->activePathInd, 1);
            // A tracer held through the hop may touch the first points of the new stroke; never its end.
            EXPECT_LT(t.figure->activeControlPointInd, n1 - 2) << "a tap went on along the next stroke";
            // The last point of the new stroke would be marked as passed if the tap had carried
            // the trace to its end, so this catches a completion even if the index had been set
            // back afterwards.
            EXPECT_FALSE(t.ControlPoint(1, n1 - 1)->alreadyActivated);
            EXPECT_FALSE(t.figure->IsComplete());
            EXPECT_EQ(calls, 0);
        }
    }
}

// ---- hops ----

TEST(TraceableObjectTest, TheHopKeepsTheTracerHeldWithinThreeQuartersAndLetsGoBeyond) {
    struct Case {
        float gap;
        bool stillHeld;
    };
    // The two gaps lie on either side of the limit of 0.75.
    for (const Case c : {Case{0.7f, true}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.gap);
        TraceRig t(TwoStrokes(c.gap));
        ASSERT_TRUE(t.Ready());
        // The distance that decides is from the tracer to the start of the next stroke. With the
        // tracer on the last point, that distance is exactly the gap.
        t.tracer->transform()->SetPosition(t.Point(0, 40) + Vector3(0, 0, -1));
        t.Hold();
        t.HitAlong();
        ASSERT_EQ(t.figure->activePathInd, 1);
        EXPECT_TRUE(t.figure->shapeCompleting);
        // During the hop the tracer can't be dragged even while it is still held: isDragging and
        // allowDrag are separate, and only allowDrag comes back when the hop ends.
        EXPECT_FALSE(t.tracer->allowDrag);
        EXPECT_EQ(t.tracer->isDragging, c.stillHeld);
        EXPECT_EQ(t.figure->isDragging, c.stillHeld);
        // The length of a hop grows with its distance; the extra 0.05 seconds below make sure that
        // it has ended.
        const float hop = c.gap * TraceableObject::kHopSecondsPerUnit;
        t.Step(hop + 0.05f);
        EXPECT_FALSE(t.figure->shapeCompleting);
        EXPECT_TRUE(t.tracer->allowDrag);
        EXPECT_TRUE(t.figure->finalShapeStarted);
        const Vector3 p = t.tracer->transform()->position();
        EXPECT_NEAR(p.x, t.Point(1, 0).x, 1e-3f);
        EXPECT_NEAR(p.y, t.Point(1, 0).y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, TraceableObject::kTracerDepth);
    }
}

// ---- completion ----

TEST(TraceableObjectTest, TheCompletionCallbackRunsOnceWhateverComesAfter) {
    TraceRig t(TwoStrokes());
    ASSERT_TRUE(t.Ready());
    int calls = 0;
    t.figure->shapeCompleteCallback = [&calls] { ++calls; };
    t.Hold();
    t.HitAlong();
    t.Step(0.2f);
    // HitAlong works on whichever stroke is active, so this same call now traces the second one.
    t.HitAlong();
    ASSERT_TRUE(t.figure->IsComplete());
    EXPECT_EQ(calls, 1);
    // From here each call is another way to an end: directly, by a hit on the last point, by a
    // release, by force and by a drag. The active point is set to 0 before the forced one so that
    // standing on the last point isn't what refuses it.
    t.figure->ShapeComplete();
    t.figure->HandleControlPointHit(t.ControlPoint(1, 33));
    t.figure->OnDragRelease(t.tracer);
    t.figure->activeControlPointInd = 0;
    t.figure->ForceShapeComplete(t.tracer);
    t.Hold();
    t.tracer->DragUpdate({3.1f, -4.4f});
    t.tracer->DragStop(false);
    EXPECT_EQ(calls, 1);
    // The callback is empty once it has run, so a later completion has nothing left to call.
    EXPECT_FALSE(t.figure->shapeCompleteCallback);
}

// ---- the line of a stroke ----

TEST(TraceLineTest, AddsTheFirstPointAndLaterOnesFromTheMinimumDistanceOn) {
    testing_support::TestEngine engine;
    platform::GameObject* go = platform::Templates::Instantiate(Line::kTemplate);
    ASSERT_NE(go, nullptr);
    Line* line = go->GetComponent<Line>();
    line->AddPoint({0, 0});
    line->AddPoint({0.05f, 0});  // nearer than 0.1
    // The distance is measured from the last point that was added, not from the one just refused:
    // 0.1 from (0, 0) is enough, although (0.05, 0) is only 0.05 away.
    line->AddPoint({0.1f, 0});   // exactly 0.1 away
    EXPECT_EQ(line->pointsCount, 2);
    // The renderer has its own count of positions, which must agree with the line's, or the drawn
    // line would differ from the stored one.
    EXPECT_EQ(line->lineRenderer->positionCount(), 2);
    EXPECT_EQ(line->GetLastPoint(), Vector2(0.1f, 0));
    platform::DestroyImmediate(go);
}

}  // namespace
