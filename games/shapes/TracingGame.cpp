// The tracing game: target by topic, the figure's arrival, the reveal, the stroke demonstration, the
// tracer, the idle hint and the resolve; its template.

#include "games/shapes/TracingGame.h"

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/DottedLine.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/TileMoverAnimPath.h"
#include "gamekit/TutorialHand.h"
#include "games/shapes/DragTracer.h"
#include "games/shapes/TraceableObject.h"
#include "games/shapes/TracerControlPoint.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;

namespace {

using kit::ActiveTopic;
using kit::Hub;
using kit::Monkey;

// Accepts null, so callers can pass an optional outline object without testing it first; a null
// result means no object or no text on it.
platform::TextMesh* TextOf(platform::GameObject* go) {
    return go ? go->GetComponent<platform::TextMesh>() : nullptr;
}
platform::SpriteRenderer* SpriteOf(platform::GameObject* go) {
    return go ? go->GetComponent<platform::SpriteRenderer>() : nullptr;
}

// The colour of an outline object: its text when it has one, else its sprite.
void SetOutlineColor(platform::GameObject* go, Color c) {
    // The text is tried first and the sprite only without one. The two tween helpers below use the
    // same order, so a colour set here and a later tween act on the same component. An object with
    // neither is left unchanged.
    if (platform::TextMesh* text = TextOf(go)) {
        text->color = c;
    } else if (platform::SpriteRenderer* sprite = SpriteOf(go)) {
        sprite->color = c;
    }
}

// An object with neither text nor sprite gives an empty tween rather than an error.
platform::Tween OutlineColorTween(platform::GameObject* go, Color end, float duration) {
    if (platform::TextMesh* text = TextOf(go)) return kit::TweenColor(text, end, duration);
    if (platform::SpriteRenderer* sprite = SpriteOf(go)) return kit::TweenColor(sprite, end, duration);
    return {};
}

// Changes alpha alone, so the black silhouette can fade out without shifting its colour on the
// way.
platform::Tween OutlineFadeTween(platform::GameObject* go, float alpha, float duration) {
    if (platform::TextMesh* text = TextOf(go)) return kit::TweenAlpha(text, alpha, duration);
    if (platform::SpriteRenderer* sprite = SpriteOf(go)) return kit::TweenAlpha(sprite, alpha, duration);
    return {};
}

}  // namespace

// ---- set-up ----

void TracingGame::GameInit() {
    // The order matters: the target has to be chosen before its figure key is built, and the topic
    // decides both the target and its colour.
    BaseGame::GameInit();
    ChooseTarget();
    // The line is made once, kept inactive and reused for every demonstrated stroke; ShowPathStep
    // switches it on. If the template gives nothing, activeDottedLine stays unset and the
    // demonstrations are skipped instead of blocking the game.
    if (platform::GameObject* line = platform::Templates::Instantiate(
            dottedLine, gameContent ? gameContent->transform() : transform())) {
        activeDottedLine = line->GetComponent<DottedLine>();
        line->SetActive(false);
    }
    // The silhouette drifts until the reveal snaps it back.
    if (gameContent) {
        if (auto* drift = gameContent->GetComponent<TileMoverAnimPath>()) {
            drift->AnimateOnPath(gameContent->transform()->localPosition());
        }
    }
    // The target is empty for a topic ChooseTarget doesn't handle, or for MISC with no tags.
    // Setting figureFailed_ lets RevealPuzzle end the run at once instead of waiting for a figure
    // that was never requested.
    if (targetString.empty()) {
        figureFailed_ = true;
        platform::Log::Error("TracingGame has no target for the topic " + ::ToString(ActiveTopic()));
        return;
    }
    const std::string key = FigureKey();
    // The figure may arrive after the game object is gone, so the callback holds a Ref and not a
    // bare this. In that case it destroys the new figure, since nobody else would take charge of
    // it.
    platform::Ref<TracingGame> self(this);
    platform::Templates::InstantiateAsync(
        key, gameContent ? gameContent->transform() : transform(), [self, key](platform::GameObject* figure) {
            TracingGame* game = self.get();
            if (!game) {
                if (figure) platform::Destroy(figure);
                return;
            }
            // The failure is only recorded here. RevealPuzzle polls the flag and does the ending,
            // so the game never ends from inside the load callback.
            if (!figure) {
                game->figureFailed_ = true;
                platform::Log::Error("Tracing figure " + key + " could not be made");
                return;
            }
            game->OnFigureLoaded(figure);
        });
}

// Sets the target string, its finished colour and the tracking type from the active topic. MATH
// and READING replace the secondary type and keep the template's LETTER_FORM as control type; MISC
// replaces the control type and leaves the secondary one at NONE. An unhandled topic leaves the
// target as it was.
void TracingGame::ChooseTarget() {
    switch (ActiveTopic()) {
        case Topic::MATH:
            targetString = std::to_string(RandomUtil::RandomIntInRange(0, 10));
            targetColor = colorQuenna;
            secondaryTrackingType = Knack::NUMBER_RECOG;
            break;
        case Topic::READING:
            targetString = std::string(1, RandomUtil::RandomLetter());
            targetColor = colorTobble;
            secondaryTrackingType = Knack::LETTER_RECOG;
            break;
        case Topic::MISC:
            if (!miscTracerTags.empty()) {
                // The result indexes the list directly, so this relies on the upper bound being
                // excluded: nine tags must give 0 to 8. The enclosing test keeps an empty list
                // from being indexed.
                const int i = RandomUtil::RandomIntInRange(0, static_cast<int>(miscTracerTags.size()));
                targetString = miscTracerTags[static_cast<size_t>(i)];
            }
            targetColor = colorFerrick;
            controlTrackingType = Knack::SHAPES;
            break;
        default:
            break;
    }
}

// Takes over a newly made figure: checks it, then poses it as a small black silhouette.
// targetObject is set only after Validate returns an empty string, so code that finds it set can
// count on a figure that passed the check. A rejected figure is destroyed and flagged as failed.
void TracingGame::OnFigureLoaded(platform::GameObject* figure) {
    TraceableObject* traceable = figure->GetComponent<TraceableObject>();
    const std::string problem = traceable ? traceable->Validate() : "it has no TraceableObject";
    if (!problem.empty()) {
        figureFailed_ = true;
        platform::Log::Error("Tracing figure " + FigureKey() + " cannot be traced: " + problem);
        platform::Destroy(figure);
        return;
    }
    targetObject = traceable;
    DragTracer* pen = tracer.get();
    // Must be read before the scale is set to zero below, otherwise the target would be zero and
    // the later pop-in would show nothing. A tracer built at scale 1 gets a target of 1.2.
    if (pen) tracerScaleTarget = 1.2f * pen->transform()->localScale().x;
    platform::Transform* t = figure->transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition(Vector3(p.x, p.y - kFigureDrop, p.z));
    t->SetLocalScale(Vector3(kSilhouetteScale, kSilhouetteScale, 1.0f));
    if (pen) {
        // The tracer stays active but has no visible size and can't be dragged until ActivateDrag
        // pops it in after the demonstration.
        pen->transform()->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
        pen->allowDrag = false;
    }
    // The outline is hidden only when there is a filled picture to stand in for it, so a figure
    // without one still shows something before the reveal.
    if (platform::GameObject* filled = traceable->objectOutlineFilled.get()) {
        SetOutlineColor(filled, Color(0.0f, 0.0f, 0.0f, 1.0f));
        filled->SetActive(true);
        if (platform::GameObject* outline = traceable->objectOutline.get()) outline->SetActive(false);
    }
    StartRoutine(startSoundLoop());
    // The figure calls this when its last stroke is finished, which is how tracing hands control
    // back to the game for the resolve.
    traceable->shapeCompleteCallback = platform::BoundTo(this, &TracingGame::GameResolve);
}

platform::Routine TracingGame::startSoundLoop() {
    co_await platform::Wait(1.2f);
    // The reveal may finish within the 1.2 seconds. StopIntroLoop has then already run, and a loop
    // started now would have nothing to stop it, so the flag is tested after the wait.
    if (!introCompleted) introLoop = kit::services().playLoop(kIntroLoop, 0.39f);
}

// Stops the sound, destroys its source and clears the reference, so a second call finds nothing to
// do. It also does nothing when the loop hasn't started yet.
void TracingGame::StopIntroLoop() {
    if (platform::AudioSource* loop = introLoop.get()) {
        loop->Stop();
        platform::Destroy(loop);
    }
    introLoop = nullptr;
}

// Ends the run through GameEnd directly and not through GameResolve, so no success is recorded for
// a figure that was never traced. introCompleted is set first to keep a still waiting
// startSoundLoop from starting its loop.
void TracingGame::EndWithoutFigure(const std::string& why) {
    platform::Log::Error("TracingGame ends without a figure: " + why);
    introCompleted = true;
    StopIntroLoop();
    GameEnd();
}

// ---- reveal ----

void TracingGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle());
}

// Runs the reveal as timed steps: wait for the figure, snap it into place, swap silhouette for
// outline, then prompt and demonstrate. The figure is fetched from targetObject again after each
// later wait, because it may be destroyed while the routine is suspended and the old pointer would
// dangle.
platform::Routine TracingGame::RevealPuzzle() {
    co_await platform::Wait(delayBeforeGameReveal);
    // The figure normally arrived frames ago; one that is late gets a few seconds, then the run goes on.
    const float deadline = platform::Time::time() + kFigureWaitSeconds;
    // The three exits of the wait are a usable figure, a recorded failure and the deadline. The
    // deadline counts from the end of delayBeforeGameReveal, not from the load request.
    if (!targetObject && !figureFailed_) {
        co_await platform::Until(
            [this, deadline] { return targetObject || figureFailed_ || platform::Time::time() >= deadline; });
    }
    TraceableObject* figure = targetObject.get();
    if (!figure) {
        EndWithoutFigure(figureFailed_ ? "the figure " + FigureKey() + " is missing or unusable"
                                       : "the figure " + FigureKey() + " did not arrive in time");
        co_return;
    }

    introCompleted = true;
    StopIntroLoop();
    auto& s = kit::services();
    s.playOneShot("special_powerup_2", 1.0f, nullptr, 0.0f, 1.0f);
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    // D is the time the snap reports, spent as 75 percent before the pop and 25 percent after it:
    // a value of 1 gives waits of 0.75 and 0.25 seconds. Without a drift component it stays 0 and
    // both waits have no length.
    float D = 0.0f;
    if (gameContent) {
        // The running drift is killed before the snap starts, so that two animations don't move
        // the content at the same time.
        if (auto* path = gameContent->GetComponent<PathAnimation>()) path->DOKill();
        if (auto* drift = gameContent->GetComponent<TileMoverAnimPath>())
            D = drift->SnapToStartPosition(1.0f);
    }
    platform::DOScale(figure->transform(), Vector3(kRevealScale, kRevealScale, kRevealScale), 0.25f);
    s.playOneShot("low_pop", 0.8f, nullptr, 0.0f, 1.0f);
    co_await platform::Wait(0.75f * D);

    figure = targetObject.get();
    if (!figure) co_return;
    s.playOneShot("special_powerup_3", 1.0f, nullptr, 0.0f, 1.0f);
    HandlePuzzlePop();
    platform::GameObject* outline = figure->objectOutline.get();
    platform::GameObject* filled = figure->objectOutlineFilled.get();
    // The outline is switched on before the silhouette above it fades, so the figure doesn't
    // vanish in between. Both tweens take 0.3 seconds.
    if (outline) outline->SetActive(true);
    if (filled) OutlineFadeTween(filled, 0.0f, 0.3f);
    if (outline) OutlineColorTween(outline, Color(1.0f, 1.0f, 1.0f, 1.0f), 0.3f);
    co_await platform::Wait(0.25f * D);

    figure = targetObject.get();
    if (!figure) co_return;
    const std::vector<TracerControlPoint*> first = figure->PointsOf(0);
    // Puts the still invisible tracer on the first control point of the first stroke, so it later
    // pops in where tracing begins. Only x and y come from the point; the depth is the tracer's
    // own.
    if (DragTracer* pen = tracer.get(); pen && !first.empty()) {
        const Vector3 p = first.front()->transform()->position();
        pen->transform()->SetPosition(Vector3(p.x, p.y, TraceableObject::kTracerDepth));
    }
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    SetQuestionPrompt(std::vector<std::string>{targetString});
    // Earlier clips are cleared before the target's voice clip is added, so this playback contains
    // the target's name alone.
    ClearQuestionPromptClips();
    AddQuestionPromptClip(s.voiceFileName(targetString), 0.0f, 0.0f);
    PlayQuestionPrompt();
    // Control now passes to the callback chain of the demonstration, which ends in ActivateDrag;
    // the player can't trace before that.
    ShowAllRemainingPaths();
}

// ---- demonstration ----

void TracingGame::ShowAllRemainingPaths() {
    TraceableObject* figure = targetObject.get();
    // Starts at the active stroke, so strokes already traced aren't shown again. For a figure with
    // three strokes at index 0, the chain shows 0, 1 and 2, then reaches 3 and turns dragging on.
    activeDemoPathIndex = figure ? figure->activePathInd : 0;
    ShowPathStep(activeDemoPathIndex, platform::BoundTo(this, &TracingGame::ShowNextInRemainingPaths));
}

// Runs as the completion callback of each step and hands itself to the next one. A figure that has
// gone ends the chain early, and still by way of ActivateDrag.
void TracingGame::ShowNextInRemainingPaths() {
    TraceableObject* figure = targetObject.get();
    activeDemoPathIndex += 1;
    if (!figure || activeDemoPathIndex >= figure->StrokeCount()) {
        ActivateDrag();
        return;
    }
    ShowPathStep(activeDemoPathIndex, platform::BoundTo(this, &TracingGame::ShowNextInRemainingPaths));
}

// Draws one stroke with the dotted line and calls onComplete when the drawing is done. With no
// line, no figure or fewer than two points it calls onComplete at once, so the chain always moves
// on and the player isn't left waiting.
void TracingGame::ShowPathStep(int pathIndex, Action onComplete) {
    TraceableObject* figure = targetObject.get();
    DottedLine* line = activeDottedLine.get();
    const std::vector<TracerControlPoint*> points =
        figure ? figure->PointsOf(pathIndex) : std::vector<TracerControlPoint*>{};
    if (!line || points.size() < 2) {
        if (onComplete) onComplete();
        return;
    }
    line->gameObject()->SetActive(true);
    // The same line object serves every stroke, so the previous drawing is removed before the new
    // start is set.
    line->ClearLine();
    Vector3 a = points[0]->transform()->position();
    Vector3 b = points[1]->transform()->position();
    // Both points get the same stroke depth, so the start of the line doesn't tilt in z whatever
    // depth the control points have.
    a.z = DottedLine::kStrokeDepth;
    b.z = DottedLine::kStrokeDepth;
    line->SetStart(a, b);
    // The animation continues after this call returns, so it receives Refs, which notice a
    // destroyed point, and not raw pointers.
    std::vector<platform::Ref<platform::GameObject>> verts;
    verts.reserve(points.size());
    for (TracerControlPoint* point : points) verts.emplace_back(point->gameObject());
    line->DoDrawAnimation(verts, std::move(onComplete));
}

// Shows just the stroke being traced and then enables dragging, unlike ShowAllRemainingPaths,
// which goes on through the rest.
void TracingGame::ShowCurrentPath() {
    TraceableObject* figure = targetObject.get();
    ShowPathStep(figure ? figure->activePathInd : 0, platform::BoundTo(this, &TracingGame::ActivateDrag));
}

platform::Routine TracingGame::DoTutorialLine(float delay) {
    co_await platform::Wait(delay);
    ShowCurrentPath();
}

void TracingGame::ActivateDrag() {
    // The demonstration line is cleared first so that it doesn't lie over the stroke the player is
    // about to trace.
    if (DottedLine* line = activeDottedLine.get()) line->ClearLine();
    DragTracer* pen = tracer.get();
    if (!pen) return;
    pen->allowDrag = true;
    // Brings the tracer from zero scale to the size stored by OnFigureLoaded. allowDrag is already
    // on, so the tracer can be taken while it is still growing.
    kit::services().popIn(pen->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, tracerScaleTarget, nullptr, nullptr);
    if (!showingTutorial) GameEntrancesComplete();
}

// ---- every frame ----

void TracingGame::Update() {
    BaseGame::Update();
    TutorialHand* hand = tutorialHand.get();
    DragTracer* pen = tracer.get();
    // During a hint the tracer is carried by the hand: its x and y are copied each frame while the
    // hand is dragging. Its own depth is kept, since taking the hand's z would change what it is
    // drawn in front of.
    if (showingTutorial && hand && hand->dragging && pen) {
        const Vector3 p = hand->transform()->position();
        pen->transform()->SetPosition(Vector3(p.x, p.y, TraceableObject::kTracerDepth));
    }
}

// ---- hint ----

void TracingGame::HandleIdle() {
    platform::Log::Info("Handle Idle Called");
    ShowTut();
}

// Plays the hint for the active stroke: the hand taps the first control point and moves through
// the others with the tracer in tow. The checks come before BaseGame::ShowTut, so a hint that
// can't be shown never begins and needs no EndTut.
void TracingGame::ShowTut() {
    TraceableObject* figure = targetObject.get();
    DragTracer* pen = tracer.get();
    if (!figure || !pen || figure->IsComplete()) return;
    const std::vector<TracerControlPoint*> points = figure->PointsOf(figure->activePathInd);
    if (points.empty()) return;
    BaseGame::ShowTut();
    if (TutorialHand* hand = tutorialHand.get()) hand->speedDivider = kHintHandSpeed;
    // Remembered before Update starts moving the tracer with the hand, because ResetTutorial has
    // to bring it back here.
    const Vector3 here = pen->transform()->position();
    tracerStart = Vector2(here.x, here.y);
    pen->allowDrag = false;
    // With its collider off, the tracer doesn't enter the control points' triggers while the hand
    // carries it, so the hint traces nothing for the player.
    if (auto* box = pen->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
    showingTutorial = true;
    SetInputEnabled(false);

    Vector3 previous = points.front()->transform()->position();
    // t is the running end time of the hint. Each move is scheduled at the current t and then adds
    // its own duration: a tap of 0.5 and moves of 0.2 would start the moves at 0.5, 0.7, 0.9 and
    // so on.
    float t = TutorialHandTap(previous, 0.0f, false, true, nullptr, false);
    if (DottedLine* line = activeDottedLine.get()) line->ClearLine();
    // The callbacks run later in the hint, when the hand may no longer exist, so they hold a Ref
    // and test it.
    platform::Ref<TutorialHand> handRef(tutorialHand.get());
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 next = points[i]->transform()->position();
        t += TutorialHandMove(previous, next, t, [handRef] {
            if (handRef) handRef->ShowDown();
        });
        previous = next;
    }
    if (TutorialHand* hand = tutorialHand.get()) hand->FadeOut(t, false);
    // Gets the same total time as the fade-out, so the tracer starts back only when the last move
    // is over.
    StartRoutine(ResetTutorial(t));
}

platform::Routine TracingGame::ResetTutorial(float delay) {
    TraceableObject* figure = targetObject.get();
    const Vector3 figureAt = figure ? figure->transform()->position() : transform()->position();
    // The return takes 0.0625 seconds per unit between the figure and the tracer's old place, so 4
    // units give 0.25 seconds. It is measured before the wait, while the figure is known.
    const float travel = 0.0625f * Vector2::Distance({figureAt.x, figureAt.y}, tracerStart);
    co_await platform::Wait(delay);
    DragTracer* pen = tracer.get();
    if (pen) {
        // Back at the tracer's own depth: in front of the blotches, where it was before the hint.
        platform::Tween back = platform::DOMove(
            pen->transform(), Vector3(tracerStart.x, tracerStart.y, TraceableObject::kTracerDepth), travel);
        co_await back.WaitForCompletion();
    }
    // Fetched again because the tracer may have been destroyed during the return.
    pen = tracer.get();
    if (pen) {
        // Dragging and the collider come back only after the return has finished; earlier, the
        // tracer could touch control points on its way.
        pen->allowDrag = true;
        if (auto* box = pen->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
    }
    showingTutorial = false;
    EndTut();
}

// ---- resolve and end ----

void TracingGame::GameResolve() {
    // Reached through the figure's completion callback. It records the success and turns idle
    // checking off first, so no hint is started over the closing animation.
    UpdateKnackValues(true);
    checkForIdle = false;
    if (GameManager* hub = Hub()) hub->SetActiveFinger(-1);

    auto& s = kit::services();
    s.playOneShot("hearts_rise", 0.5f, nullptr, 0.0f, 1.0f);
    s.playOneShot("hearts_rise", 0.4f, nullptr, 0.2f, 0.8f);
    s.playOneShot("hearts_rise", 0.3f, nullptr, 0.4f, 1.2f);

    TraceableObject* figure = targetObject.get();
    platform::GameObject* filled = figure ? figure->objectOutlineFilled.get() : nullptr;
    if (filled) {
        // The colour is already the target's but with alpha 0, so the tween in the sequence below
        // fades the figure in without passing through black.
        SetOutlineColor(filled, Color(targetColor.r, targetColor.g, targetColor.b, 0.0f));
        filled->SetActive(true);
        // The strokes and their points follow the filled figure from now on.
        if (!figure->curves.empty() && figure->curves.front()) {
            // Moves the parent of the first stroke, which relies on the strokes sharing that
            // parent. The true argument keeps their world placement, so nothing jumps when they
            // are attached; the bounce then carries them along.
            if (platform::Transform* strokes = figure->curves.front()->transform()->parent())
                strokes->SetParent(filled->transform(), true);
        }
    }
    if (DragTracer* pen = tracer.get()) {
        if (auto* sprite = pen->GetComponentInChildren<platform::SpriteRenderer>(true))
            kit::TweenAlpha(sprite, 0.0f, 0.2f);
    }

    // The sequence outlives this function, so its callbacks hold Refs and skip their work if the
    // figure has been destroyed meanwhile.
    platform::Ref<TraceableObject> figureRef(figure);
    platform::Ref<platform::GameObject> filledRef(filled);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(this);
    seq.OnComplete(platform::BoundTo(this, [this] { GameEnd(); }));
    seq.AppendCallback([figureRef] {
        if (figureRef) figureRef->StartResolveParticles();
    });
    if (filled) seq.Append(OutlineColorTween(filled, targetColor, 0.6f));
    seq.AppendCallback([figureRef] {
        TraceableObject* f = figureRef.get();
        if (!f) return;
        // Runs after the fade-in, when the filled figure covers the paint. Hiding the blotches
        // earlier would leave a gap where the traced strokes were.
        for (const auto& blotch : f->blotches) {
            if (blotch) blotch->SetActive(false);
        }
        if (f->objectOutline) f->objectOutline->SetActive(false);
    });
    seq.AppendCallback(platform::BoundTo(this, [this] {
        kit::services().playOneShot(kit::services().voiceFileName(targetString), 1.0f, nullptr, 0.0f, 1.0f);
    }));
    seq.AppendInterval(0.5f);
    if (filled) {
        platform::Transform* t = filled->transform();
        // The resting scale and height are read once and every step aims at a value derived from
        // them, so rounding or an unfinished step can't add up. With Y at 1 the scale goes 0.9, 1,
        // 1.1, 1, 0.85, 1.1 and back to 1.
        const float Y = t->localScale().y;
        const float H = t->localPosition().y;
        seq.Append(platform::DOScaleY(t, 0.9f * Y, 0.1f).SetEase(platform::Ease::OutSine));
        seq.Append(platform::DOScaleY(t, Y, 0.1f).SetEase(platform::Ease::InSine));
        seq.Append(platform::DOLocalMoveY(t, H + 2.5f, 0.25f).SetEase(platform::Ease::OutQuart).OnStart([] {
            kit::services().playOneShot("little_bounce", 0.5f, nullptr, 0.1f, 0.6f);
        }));
        // Join runs this stretch together with the jump appended just before it, so it adds no
        // time. The whole bounce takes 0.1 + 0.1 + 0.25 + 0.2 + 3 times 0.07, or 0.86 seconds.
        seq.Join(platform::DOScaleY(t, 1.1f * Y, 0.1f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOLocalMoveY(t, H, 0.2f).SetEase(platform::Ease::InQuad));
        seq.Join(platform::DOScaleY(t, Y, 0.1f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOScaleY(t, 0.85f * Y, 0.07f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOScaleY(t, 1.1f * Y, 0.07f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOScaleY(t, Y, 0.07f).SetEase(platform::Ease::Linear));
    }
    seq.AppendCallback([] {
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    });
    seq.AppendInterval(0.7f);
    seq.AppendCallback(platform::BoundTo(this, [this] { GameEnd(); }));
    seq.Play();
}

void TracingGame::GameEnd() {
    // Both effects are stopped before the base class ends the game. The references are tested
    // because EndWithoutFigure also comes through here, with no figure set.
    if (platform::ParticleSystem* trace = particlesTrace.get()) trace->Stop();
    if (TraceableObject* figure = targetObject.get()) figure->StopResolveParticles();
    BaseGame::GameEnd();
}

void TracingGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    // The figure keeps listeners of its own, so the game's clean-up has to be passed on to it.
    if (TraceableObject* figure = targetObject.get()) figure->CleanupEventListeners();
}

// ---- templates: the game, and the paint blotch it lays ----

namespace {

// Serves as the registered template key and as the game's traceDrawPrefab; the two must match for
// blotches to be made.
constexpr const char* kBlotchTemplate = "TraceBlotch";
constexpr const char* kBlotchPicture = "trace_blotch";
constexpr const char* kTracerPicture = "trace_tracer";
// Drawing orders: the outline and the filled figure under the paint, the tracer and the dotted line's
// pen head above it.
constexpr int kBlotchOrder = 3;
constexpr int kTracerOrder = 8;
// Between the paint at 3 and the tracer at 8, so sparkles show over the blotches but don't cover
// the tracer.
constexpr int kParticleOrder = 7;
// The figure stands right of the character, its middle a little below the banner's line.
const Vector3 kContentPlace{2.6f, 1.3f, 0.0f};
// At the shown scale of 1.2 the touch area is 1.08 units wide.
constexpr float kTracerTouchSize = 0.9f;  // local units of the tracer (shown at 1.2 times)

// Topic colours of the finished figure: deep enough to read against the paper, bright enough to cheer.
constexpr Color kLettersColor = Color::FromBytes(0x3F, 0x7C, 0xF0);
constexpr Color kNumbersColor = Color::FromBytes(0x12, 0xA0, 0x5C);
constexpr Color kShapesColor = Color::FromBytes(0xC8, 0x1E, 0x8A);

// The nine shapes of the shapes topic, each a figure "trace_" + its name.
const std::vector<std::string> kShapeTags = {"circle",  "square",   "triangle", "rectangle", "oval",
                                             "diamond", "pentagon", "hexagon",  "octagon"};

struct PromptRow {
    Topic topic;
    const char* head;
    const char* clip;
};
// One row per topic handled by ChooseTarget; a topic added there needs a row here to get its
// prompt. The head is only the fixed start of the sentence, and RevealPuzzle supplies the target
// string.
constexpr PromptRow kPrompts[] = {
    {Topic::READING, "Trace the letter", "v_inst_trace_the_letter"},
    {Topic::MATH, "Trace the number", "v_inst_trace_the_number"},
    {Topic::MISC, "Trace the", "v_inst_trace_the"},
};

// Builds a looping emitter that stays silent until it is played. Particles live in world space, so
// those already emitted stay behind when the emitter moves, and each shrinks and fades to nothing
// over its life.
platform::ParticleSystem* AddParticles(platform::Transform* parent, const std::string& name,
                                       const std::string& pictureKey) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.35f;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = platform::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->sortingOrder = kParticleOrder;
    // The picture may finish loading after the particle system has been destroyed, so the callback
    // tests a Ref before storing the sprite.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, pictureKey, [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildTracingGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("TracingGame", parent);
    auto* game = root->AddComponent<TracingGame>();
    // Starting values for tracking; ChooseTarget later replaces one of the two according to the
    // topic.
    game->controlTrackingType = Knack::LETTER_FORM;
    game->secondaryTrackingType = Knack::NONE;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->miscTracerTags = kShapeTags;
    game->dottedLine = DottedLine::kTemplate;
    game->traceDrawPrefab = kBlotchTemplate;
    game->colorTobble = kLettersColor;
    game->colorQuenna = kNumbersColor;
    game->colorFerrick = kShapesColor;
    for (const PromptRow& row : kPrompts) {
        QuestionPrompt prompt;
        prompt.promptTextHead = row.head;
        game->promptsByCategory.Set(row.topic, prompt);
        kit::LoadPromptClip(*game, row.topic, row.clip);
    }

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(kContentPlace);
    game->gameContent = content;
    auto* drift = content->AddComponent<PathAnimation>();
    // Three points around the content's resting place: (2.95, 1.55), (2.3, 1.7) and (2.35, 1.1).
    // They are offsets from kContentPlace, so moving the content moves its drift too.
    drift->waypoints = {kContentPlace + Vector3(0.35f, 0.25f, 0.0f),
                        kContentPlace + Vector3(-0.3f, 0.4f, 0.0f),
                        kContentPlace + Vector3(-0.25f, -0.2f, 0.0f)};
    drift->duration = TileMoverAnimPath::kDriftLapSeconds;
    content->AddComponent<TileMoverAnimPath>();

    platform::GameObject* pen = platform::GameObject::Create("Tracer", root->transform());
    // The control points react only to an object with this tag; without it the tracer would pass
    // over them and no stroke would ever be traced.
    pen->tag = DragTracer::kPathFollowerTag;
    pen->transform()->SetLocalPosition(
        Vector3(kContentPlace.x, kContentPlace.y, TraceableObject::kTracerDepth));
    auto* box = pen->AddComponent<platform::BoxCollider2D>();
    box->size = Vector2(kTracerTouchSize, kTracerTouchSize);
    auto* dragTracer = pen->AddComponent<DragTracer>();
    kit::PictureChild(pen->transform(), "Pen", kTracerPicture, {}, 1.0f, kTracerOrder);
    game->tracer = dragTracer;

    platform::ParticleSystem* trace = AddParticles(root->transform(), "TraceParticles", "particle_sparkle");
    // The two rates add up: a still tracer gives 6 particles a second, and one moving at 2 units a
    // second gives 6 + 8 = 14.
    trace->rateOverTime = 6.0f;
    trace->rateOverDistance = 4.0f;
    trace->startLifetime = platform::MinMaxFloat(0.4f, 0.8f);
    trace->startSpeed = platform::MinMaxFloat(0.3f, 1.0f);
    trace->startSize = platform::MinMaxFloat(0.3f, 0.55f);
    game->particlesTrace = trace;
    const std::pair<const char*, const char*> resolve[] = {{"ResolveStars", "particle_star"},
                                                           {"ResolveSparkles", "particle_sparkle"}};
    // These emitters have no rate over distance, so they fill the air evenly although they don't
    // follow the tracer.
    for (const auto& [name, picture] : resolve) {
        platform::ParticleSystem* ps = AddParticles(root->transform(), name, picture);
        ps->rateOverTime = 14.0f;
        ps->startLifetime = platform::MinMaxFloat(0.5f, 1.0f);
        ps->startSpeed = platform::MinMaxFloat(0.5f, 1.6f);
        ps->startSize = platform::MinMaxFloat(0.35f, 0.7f);
        game->particlesResolve.emplace_back(ps);
    }

    // Without a banner the game is still built, with questionPromptArea left unset.
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

platform::GameObject* BuildBlotch(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kBlotchTemplate, parent);
    kit::LoadPicture(root->AddComponent<platform::SpriteRenderer>(), kBlotchPicture);
    root->GetComponent<platform::SpriteRenderer>()->sortingOrder = kBlotchOrder;
    return root;
}

// The registrars run during static initialisation, so both keys are known before any game is made.
// The builders themselves run only when a template is instantiated.
const platform::TemplateRegistrar kTracingGameTemplate("TRACE", BuildTracingGame);
const platform::TemplateRegistrar kBlotchTemplateRegistrar(kBlotchTemplate, BuildBlotch);

}  // namespace
