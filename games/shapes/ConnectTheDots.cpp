// The connect-the-dots game: layout choice, the intro dots, the dots' flight to the layout, the
// connection rule, the hint and the resolve into the finished picture.

#include "games/shapes/ConnectTheDots.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/DotBounce.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/shapes/ConnectTheDotsLayout.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

using kit::ActiveTopic;
using kit::Hub;
using kit::Monkey;
using kit::Sound;

GameTile* TileOf(const platform::Component* c) { return c ? c->GetComponent<GameTile>() : nullptr; }

// Lifted, a descender ("g", "j") stays on its disc rather than running out towards the next dot.
void LiftLowerCase(platform::TextMesh* label) {
    // Only the height changes; x and z are kept. The lift is worked out from the label itself, so
    // GameRevealCo calls this after it has set the letter.
    if (!label) return;
    Vector3 p = label->transform()->localPosition();
    p.y = GameTileText::LowerCaseLift(*label);
    label->transform()->SetLocalPosition(p);
}

// Two digits at a single digit's size are wider than its disc: the disc, its rings and the label's box
// grow for them, so 10 reads as large as 9. The touch box stays as it is.
void WidenForTwoDigits(ConnectTheDotsObject* dot, platform::TextMesh* label) {
    constexpr float k = ConnectTheDots::kTwoDigitDiscScale;
    // The rings grow only by half as much: they keep around the disc without reaching the neighbours.
    const std::pair<const char*, float> parts[] = {{"Disc", k}, {"Rings", (1.0f + k) / 2.0f}};
    // The parts are found by the names BuildDot gives them, so a renamed child would silently keep
    // its size. The factors multiply the present scale, so a second call on the same dot would
    // widen it again. With k = 1.2 the disc grows by 1.2 and the rings by 1.1.
    for (const auto& [part, by] : parts) {
        platform::Transform* t = dot->transform()->Find(part);
        if (!t) continue;
        const Vector3 s = t->localScale();
        t->SetLocalScale(Vector3(s.x * by, s.y * by, s.z));
    }
    if (label) label->rectSize.x *= k;
}

}  // namespace

// ---- rules ----

int ConnectTheDots::PickLayoutIndex(int layoutCount, int stored) {
    // Gives -1 when there is nothing to choose from, which GameInit and DataProblem both treat as
    // no layout. With five layouts and 2 stored, the pick falls on 0, 1, 3 or 4, so the same
    // picture does not come twice running.
    if (layoutCount <= 0) return -1;
    std::set<int> exclude;
    // With one layout, or a stored index that names none, there is nothing to leave out.
    if (layoutCount > 1 && stored >= 0 && stored < layoutCount) exclude.insert(stored);
    return RandomUtil::RandomIntInRangeExcluding(0, layoutCount, exclude);
}

// The result is compared with the index of the dot being dragged. An even count gives its half, so
// 8 gives 4; an odd count gives the half rounded down, or one more if that is odd, so 9 gives 4
// and 7 also gives 4. With two to four dots the index is reached only at the final connection or
// not at all, and OnDragCollide then plays no praise.
int ConnectTheDots::PraiseIndexFor(int dotCount) {
    const int half = dotCount / 2;
    if (dotCount % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

// Returns the first problem found as text for the log, or an empty string when the game can be
// played. It reads activeLayout and activeLayoutIndex, so the layout must be chosen first.
std::string ConnectTheDots::DataProblem(Topic topic) const {
    if (layouts.empty()) return "there are no layouts";
    if (resolveVocals.size() < layouts.size()) {
        return "there are " + std::to_string(resolveVocals.size()) + " spoken names for " +
               std::to_string(layouts.size()) + " layouts";
    }
    if (activeLayoutIndex < 0 || activeLayoutIndex >= static_cast<int>(layouts.size()))
        return "no layout was chosen";
    const int n = static_cast<int>(activeLayout.layoutPositions.size());
    if (n < 2) return "the layout \"" + activeLayout.name + "\" has fewer than two dots";
    // Letters are made by counting up from 'a', so their number has to be limited; numbers and
    // plain dots have no upper limit here.
    if (topic == Topic::READING && n > kMaxLetterDots) {
        return "the layout \"" + activeLayout.name + "\" has " + std::to_string(n) +
               " dots, more than the letters";
    }
    return {};
}

// Compares by identity and gives -1 for a draggable that is not one of this game's dots. The drag
// handlers use that to ignore events from elsewhere.
int ConnectTheDots::IndexOf(const Draggable* dot) const {
    for (int i = 0; i < static_cast<int>(connectTiles.size()); ++i) {
        if (connectTiles[static_cast<size_t>(i)].get() == dot) return i;
    }
    return -1;
}

// ---- set-up ----

void ConnectTheDots::GameInit() {
    BaseGame::GameInit();
    const Topic topic = ActiveTopic();
    const int stored =
        platform::Settings::HasKey(lastLayoutKey) ? platform::Settings::GetInt(lastLayoutKey) : -1;
    activeLayoutIndex = PickLayoutIndex(static_cast<int>(layouts.size()), stored);
    if (activeLayoutIndex >= 0) {
        activeLayout = layouts[static_cast<size_t>(activeLayoutIndex)];
        // The choice is stored at once, so the next game avoids this layout even if the child
        // leaves before finishing it.
        platform::Settings::SetInt(lastLayoutKey, activeLayoutIndex);
    }

    platform::Transform* content = gameContent ? gameContent->transform() : transform();
    GameManager* hub = Hub();
    const float screenDelay = hub ? hub->nextScreenDelay : 0.0f;
    // introDotScales is read with the same index, so it needs an entry for every height used here.
    // The dots stand 2.25 apart, at x -3, -0.75, 1.5, 3.75 and so on.
    for (int i = 0; i < numStartAnimators && i < static_cast<int>(std::size(introDotYPos)); ++i) {
        platform::GameObject* dot = platform::Templates::Instantiate(introShapePrefab, content);
        if (!dot) continue;
        dot->transform()->SetLocalPosition(Vector3(2.25f * i - 3.0f, introDotYPos[i], 0));
        dot->transform()->SetLocalScale(Vector3(introDotScales[i], introDotScales[i], 1));
        animatedIntroElems.emplace_back(dot);
        if (auto* bounce = dot->GetComponent<DotBounce>()) {
            // Dots 0 and 3 sway, and only dot 0 gets direction 1. The starts are a quarter of a
            // second apart: dot 2 begins half a second after the screen delay.
            const bool sway = i == 0 || i == 3;
            bounce->StartRoutine(bounce->StartBounce(0.25f * i + screenDelay, sway, i == 0 ? 1 : -1));
        }
    }

    // For letters and numbers the outline starts with alpha 0, so it does not give the picture
    // away, and ShowGameEnd brings it to full. Other topics keep the template's colour with alpha
    // 0.35 and show a faint outline from the start.
    if (topic == Topic::READING) {
        targetColor = platform::Color(colorTobble.r, colorTobble.g, colorTobble.b, 0.0f);
    } else if (topic == Topic::MATH) {
        targetColor = platform::Color(colorQuenna.r, colorQuenna.g, colorQuenna.b, 0.0f);
    }
    if (spriteOutline) {
        kit::LoadPicture(spriteOutline.get(), activeLayout.vectorShape);
        spriteOutline->color = targetColor;
    }
    if (targetSprite) kit::LoadPicture(targetSprite.get(), activeLayout.sprite);
    if (targetWhite) kit::LoadPicture(targetWhite.get(), activeLayout.whiteShape);

    const std::string problem = DataProblem(topic);
    // The end is not called from here. GameRevealCo sees the flag after its delay and ends the
    // game in place of the reveal.
    playable_ = problem.empty();
    if (!playable_) {
        platform::Log::Error("ConnectTheDots: " + problem + "; the game ends");
        return;
    }
    // The index of a dot in connectTiles is also its index in layoutPositions and its place in the
    // connecting order. The dots stay inactive until GameRevealCo sends them out.
    for (size_t i = 0; i < activeLayout.layoutPositions.size(); ++i) {
        platform::GameObject* go = platform::Templates::Instantiate(gameTilePrefab, content);
        auto* dot = go ? go->GetComponent<ConnectTheDotsObject>() : nullptr;
        if (!dot) {
            platform::Log::Error("ConnectTheDots: the dot template \"" + gameTilePrefab + "\" made no dot");
            if (go) platform::Destroy(go);
            playable_ = false;
            return;
        }
        go->name = "Dot" + std::to_string(i);
        connectTiles.emplace_back(dot);
        go->SetActive(false);
    }
}

void ConnectTheDots::GameStart() {
    BaseGame::GameStart();
    StartRoutine(GameRevealCo(1.0f));
}

platform::Routine ConnectTheDots::GameRevealCo(float dly) {
    co_await platform::Wait(dly);
    if (!playable_) {
        GameEnd();
        co_return;
    }
    if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    for (const auto& elem : animatedIntroElems) {
        auto* bounce = elem ? elem->GetComponent<DotBounce>() : nullptr;
        if (!bounce) {
            // A dot without a bounce counts as stopped at once, since no callback will ever come
            // for it. With four intro dots and one such, the wait below needs only three reports.
            ++introAnimsStopped;
            continue;
        }
        bounce->EndBounce(platform::BoundTo(this, [this] { ++introAnimsStopped; }));
    }
    // Only the intro dots that were made are waited for; a bounce that never reports its stop must not hold
    // the game for ever.
    const int made = static_cast<int>(animatedIntroElems.size());
    platform::Until allStopped =
        platform::Until([this, made] { return introAnimsStopped >= made; }).Within(kIntroStopLimit);
    if (!co_await allStopped) {
        platform::Log::Warning("ConnectTheDots: the intro dots did not all stop bouncing; the dots come in");
    }

    if (SoundManager* sound = Sound()) {
        sound->PlayFastWooshIn(0);
        sound->PlayFastWooshOut(0.1f);
        sound->PlayFastWooshIn(0.15f);
    }
    const bool letters = ActiveTopic() == Topic::READING;
    const int n = static_cast<int>(connectTiles.size());
    for (int i = 0; i < n; ++i) {
        ConnectTheDotsObject* dot = connectTiles[static_cast<size_t>(i)].get();
        if (!dot) continue;
        platform::Transform* t = dot->transform();
        // The dots share the intro dots as starting points in turn: with four intro dots, dot 5
        // starts from intro dot 1. If none were made, they start at the content's origin.
        platform::GameObject* intro =
            animatedIntroElems.empty()
                ? nullptr
                : animatedIntroElems[static_cast<size_t>(i) % animatedIntroElems.size()].get();
        const Vector3 from = intro ? intro->transform()->localPosition() : Vector3();
        t->SetLocalPosition(Vector3(from.x, from.y, 0));
        dot->gameObject()->SetActive(true);
        const platform::Vector2 to = activeLayout.layoutPositions[static_cast<size_t>(i)];
        // Flight time follows distance at 24 units a second, so a dot 12 units away takes half a
        // second. Dots land at different times, which is why the landings are counted and the last
        // one calls TileLayoutComplete.
        const float d = std::hypot(to.x - from.x, to.y - from.y);
        platform::DOLocalMove(t, Vector3(to.x, to.y, 0), d / 24.0f)
            .SetEase(platform::Ease::OutBack)
            .OnComplete(platform::BoundTo(this, [this, n] {
                if (++tilesPositioned == n) TileLayoutComplete();
            }));
        if (auto* tile = dot->GetComponent<GameTileText>()) {
            if (letters) {
                tile->SetValue(static_cast<char>('a' + i), false);
                LiftLowerCase(tile->text.get());
            } else {
                tile->SetValue(std::to_string(i + 1), false);
                if (i + 1 >= 10) WidenForTwoDigits(dot, tile->text.get());
            }
        }
        // Only the first dot can be dragged at the start. Each later one is unlocked in
        // OnDragCollide when the line reaches it.
        if (i > 0) dot->allowDrag = false;
    }
    HandlePuzzlePop();
    if (MonkeyController* monkey = Monkey()) monkey->StopReactToGameReveal(0);
    // The intro dots are hidden in the same step in which the real dots appear at their places,
    // with no wait between, so the exchange is not seen.
    for (const auto& elem : animatedIntroElems) {
        if (elem) elem->SetActive(false);
    }
}

// Runs once, when the last dot has landed. Listeners are added before input is switched on, so the
// first touch already finds its handlers.
void ConnectTheDots::TileLayoutComplete() {
    if (connectTiles.empty() || !connectTiles.front()) return;
    connectTiles.front()->SetStarred();
    for (const auto& dot : connectTiles) {
        if (dot) dot->Init();
    }
    connectTiles.front()->SetOutlineActive();
    SetQuestionPrompt(std::vector<std::string>{});
    PlayQuestionPrompt();
    GameEntrancesComplete();
    Listen(true);
    SetInputEnabled(true);
}

// ---- the connection rule ----

void ConnectTheDots::Listen(bool on) {
    EventManager* events = kit::Events();
    if (!events) return;
    // The handlers are removed first in both cases, so calling Listen(true) twice does not leave
    // two subscriptions that would answer one drag twice.
    events->DragStart.Unsubscribe(this, &ConnectTheDots::OnDragStart);
    events->DragUpdate.Unsubscribe(this, &ConnectTheDots::OnDrag);
    events->DragRelease.Unsubscribe(this, &ConnectTheDots::OnDragRelease);
    events->DragCollision.Unsubscribe(this, &ConnectTheDots::OnDragCollide);
    if (!on) return;
    events->DragStart.Subscribe(this, &ConnectTheDots::OnDragStart);
    events->DragUpdate.Subscribe(this, &ConnectTheDots::OnDrag);
    events->DragRelease.Subscribe(this, &ConnectTheDots::OnDragRelease);
    events->DragCollision.Subscribe(this, &ConnectTheDots::OnDragCollide);
}

void ConnectTheDots::OnDragStart(Draggable* tile) {
    if (!tile || IndexOf(tile) < 0) return;
    // Starting from a dot that may not be dragged counts as a wrong answer. For the right dot the
    // idle check rests until OnDragRelease, so no hint comes in during a drag.
    if (!tile->AllowDrag()) {
        HandleResponse(false, TileOf(tile));
        return;
    }
    checkForIdle = false;
    ResetIdleTime();
    if (SoundManager* sound = Sound()) sound->PlayGameTileValue(TileOf(tile), 0.0f, nullptr);
}

// The event brings a position but no dot, so the sparkles follow the drag without a check of whose
// it is. PlayDrag is called only when they are not playing, and not again at each move.
void ConnectTheDots::OnDrag(Vector3 dragPos) {
    ParticlesGameTile* particles = dragParticles.get();
    if (!particles) return;
    if (!particles->playing) particles->PlayDrag();
    particles->transform()->SetPosition(Vector3(dragPos.x, dragPos.y, -1.0f));
}

void ConnectTheDots::OnDragRelease(Draggable* tile) {
    if (!tile || IndexOf(tile) < 0) return;
    checkForIdle = true;
    if (dragParticles) dragParticles->StopDrag();
}

// The dot passed in is the one touched; the one being dragged is taken from activeTileInd. Only
// the next index connects. With five dots and dot 2 active, touching dot 3 joins them and plays
// the praise; touching dot 4 after that meets 5 == 3 + 2 and starts the ending.
void ConnectTheDots::OnDragCollide(Draggable* tile) {
    const int index = IndexOf(tile);
    if (index < 0 || activeTileInd < 0 || activeTileInd >= static_cast<int>(connectTiles.size())) return;
    ConnectTheDotsObject* active = connectTiles[static_cast<size_t>(activeTileInd)].get();
    if (!active || !active->isDragging || !active->AllowDrag()) return;
    const int n = static_cast<int>(connectTiles.size());
    if (index == activeTileInd + 1) {
        ConnectTheDotsObject* next = connectTiles[static_cast<size_t>(index)].get();
        HandleResponse(true, TileOf(next));
        // Unlocked before the drag is handed over: the next collision finds this dot as the active
        // one and is ignored unless AllowDrag() holds.
        next->allowDrag = true;
        if (SoundManager* sound = Sound()) {
            sound->PlayGenericClick();
            sound->PlayGameTileValue(TileOf(next), 0.1f, nullptr);
        }
        if (ParticlesGameTile* particles = dragParticles.get()) {
            const Vector3 p = next->transform()->position();
            particles->transform()->SetPosition(Vector3(p.x, p.y, -1.0f));
            particles->PlayPlace();
        }
        // The last connection hands no drag on. Input goes off until ShowGameEnd has finished, so
        // nothing can be dragged while the picture resolves.
        if (n == activeTileInd + 2) {
            StartRoutine(ShowGameEnd());
            SetInputEnabled(false);
        } else {
            if (activeTileInd == PraiseIndexFor(n)) {
                kit::PlaySound("v_praise_great_connecting", 1.0f, 0.4f);
            }
            // The drag passes to the new dot, so the child can join all the dots in one stroke
            // without lifting the finger.
            next->TransferDrag(active);
        }
        next->SetOutlineActive();
        active->SetLocked(next->transform());
        // Advanced last, because the tests above all compare with the index of the dot the line
        // came from.
        ++activeTileInd;
        return;
    }
    // Resting on or brushing the same wrong dot again counts once. Touching dots 5, 5, 7 and 5 in
    // that order gives three wrong answers, since only the latest one is remembered. A right
    // connection does not clear it here.
    if (tile != lastWrongTileHit.get()) {
        HandleResponse(false, TileOf(tile));
        lastWrongTileHit = tile;
    }
}

void ConnectTheDots::DoWrong(GameTile* tile) {
    BaseGame::DoWrong(tile);
    CheckForTutorialTrigger();
}

// ---- hints and the resolve ----

void ConnectTheDots::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void ConnectTheDots::ShowTut() {
    BaseGame::ShowTut();
    const int n = static_cast<int>(connectTiles.size());
    // After the final connection there is no next dot: with five dots and index 4, 4 + 1 >= 5
    // holds. Each way out calls EndTut, as does the end of the hand's movement, so a tutorial that
    // the base has begun is also closed.
    if (activeTileInd < 0 || activeTileInd + 1 >= n) {
        EndTut();
        return;
    }
    ConnectTheDotsObject* active = connectTiles[static_cast<size_t>(activeTileInd)].get();
    ConnectTheDotsObject* next = connectTiles[static_cast<size_t>(activeTileInd) + 1].get();
    if (!active || !next) {
        EndTut();
        return;
    }
    active->ShowHint();
    TutorialHandDrag(active->transform()->position(), next->transform()->position(), 0.0f, true,
                     platform::BoundTo(this, &ConnectTheDots::EndTut));
}

// Plays the ending in fixed steps: the outline fills and the last dot is joined to the first, the
// dots fade, the lines fade, and the picture replaces the outline. The game ends only after that.
platform::Routine ConnectTheDots::ShowGameEnd() {
    const int n = static_cast<int>(connectTiles.size());
    if (spriteOutline) {
        platform::Color c = spriteOutline->color;
        c.a = 1.0f;
        kit::TweenColor(spriteOutline.get(), c, 0.25f);
    }
    if (n > 0 && connectTiles.back() && connectTiles.front())
        connectTiles.back()->AnimateConnect(connectTiles.front()->transform());
    co_await platform::Wait(0.5f);

    // Set after the wait, because a release event arriving in that half second would switch the
    // idle check on again.
    checkForIdle = false;
    for (int k = 0; k < n; ++k) {
        // The values fall with the index, so the dots go from last to first. With five dots the
        // first gets 0.2 and the last 0, and the wait that follows is 0.05 * 5 + 0.25 = 0.5
        // seconds, growing with the number of dots.
        if (ConnectTheDotsObject* dot = connectTiles[static_cast<size_t>(k)].get())
            dot->StartRoutine(dot->FadeOut(0.05f * static_cast<float>(n - 1 - k)));
    }
    co_await platform::Wait(0.05f * static_cast<float>(n) + 0.25f);

    for (const auto& dot : connectTiles) {
        if (dot) dot->FadeLine();
    }
    // The colour is read before the fades below begin, and only its red, green and blue are used.
    // Without an outline the topic's colour stands in.
    const platform::Color tint = spriteOutline ? spriteOutline->color : targetColor;
    if (spriteOutline) {
        kit::TweenColor(spriteOutline.get(), platform::Color(tint.r, tint.g, tint.b, 0.0f), 0.3f)
            .SetDelay(0.1f);
    }
    if (targetWhite) kit::TweenColor(targetWhite.get(), platform::Color(tint.r, tint.g, tint.b, 1.0f), 0.3f);
    if (winEffect) winEffect->Play();
    if (particlesResolve) {
        // The shape is handed over here because the picture depends on the layout, which the
        // template cannot know.
        if (targetSprite) particlesResolve->shapeSprite = targetSprite->sprite;
        particlesResolve->Play();
    }
    if (spriteOutline) AnimationUtil::FadeOutSprite(spriteOutline->gameObject(), 0.3f);
    if (targetSprite) AnimationUtil::SmallPop(targetSprite->gameObject(), 1.1f, 0.95f, 0.0f);
    if (targetWhite) {
        AnimationUtil::SmallPop(targetWhite->gameObject(), 1.1f, 0.95f, 0.0f);
        // Started last, this fade wins over the tint to full alpha above: the silhouette tints and vanishes
        // while the picture fades in over it.
        kit::TweenColor(targetWhite.get(), platform::Color(tint.r, tint.g, tint.b, 0.0f), 0.3f);
    }
    // resolveVocals runs parallel to layouts, so the layout's index finds its spoken name.
    if (activeLayoutIndex >= 0 && activeLayoutIndex < static_cast<int>(resolveVocals.size()))
        kit::PlaySound(resolveVocals[static_cast<size_t>(activeLayoutIndex)]);
    if (targetSprite) AnimationUtil::FadeInSprite(targetSprite->gameObject(), 0.3f);
    if (SoundManager* sound = Sound()) sound->PlayAnswerPositivePop(0);
    // Leaves the 0.3-second fades time to finish and the picture a moment on its own before the
    // game ends.
    co_await platform::Wait(0.8f);

    SetInputEnabled(true);
    GameEnd();
}

// Reached from ShowGameEnd, and from GameRevealCo when the game cannot be played. In the second
// case the drag handlers were never added, and removing them changes nothing.
void ConnectTheDots::GameEnd() {
    if (GameManager* hub = Hub()) hub->SetActiveFinger(-1);
    BaseGame::GameEnd();
    ClearEventListeners();
}

void ConnectTheDots::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

// ---- the template ----
// The connect-the-dots templates: the game (picture, silhouette and outline in the middle, the drag
// sparkles, the resolve effects, the layouts and their spoken names), one dot and one intro dot.

namespace {

using platform::Color;
using platform::Vector3;
using Topic = Constants::GAME_CATEGORIES;

constexpr const char* kDotTemplate = "ConnectTheDotsDot";
constexpr const char* kIntroDotTemplate = "ConnectTheDotsIntroDot";
constexpr float kDotScale = 0.75f;  // the 96-pixel dot picture is about a unit wide
// A dot as drawn: large enough for its letter to stand 40 pixels high on the smallest screen, and still
// clear of its nearest neighbour in every layout.
constexpr float kDotSize = kDotScale * 2.0f;
constexpr float kLabelFontSize = 8.5f;
constexpr float kDotTouchSize = kDotScale * 1.4f;
constexpr int kPictureOrder = 0;
constexpr int kLineOrder = 4;
constexpr int kDotOrder = 6;
constexpr int kParticleOrder = 12;
// The picture stands a little right of the middle, clear of the character.
constexpr float kPictureX = 1.8f;
constexpr float kPictureY = -0.4f;

const Color kLettersOutline = Color::FromBytes(0x5B, 0x3F, 0xA0);
const Color kNumbersOutline = Color::FromBytes(0x1E, 0x88, 0xE5);
const Color kShapesOutline = Color(0.35f, 0.3f, 0.5f, 0.35f);

struct PromptRow {
    Topic topic;
    const char* text;
    const char* clip;
};
// One row for each topic, holding the written prompt and the clip that speaks the same words;
// change both together.
constexpr PromptRow kPrompts[] = {
    {Topic::READING, "Connect the letters in order.", "v_inst_connect_the_letters"},
    {Topic::MATH, "Connect the numbers in order.", "v_inst_connect_the_numbers"},
    {Topic::MISC, "Connect the dots in order.", "v_inst_connect_the_dots"},
};

// A one-second burst of sparkles from a circle (or, once given one, from a picture's opaque part).
platform::ParticleSystem* Sparkles(platform::Transform* parent, const std::string& name, float radius,
                                   int burst) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, burst, 1, 0.01f}};
    ps->startLifetime = platform::MinMaxFloat{0.6f, 1.1f};
    ps->startSpeed = platform::MinMaxFloat{1.0f, 3.0f};
    ps->startSize = platform::MinMaxFloat{0.25f, 0.5f};
    // In world space, sparkles already in the air stay on their course if the parent moves.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = radius;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = platform::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->sortingOrder = kParticleOrder;
    // The picture may arrive after the particle system is gone, so the callback holds a Ref and
    // tests it before use.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_sparkle", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildConnectTheDots(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDots", parent);
    auto* game = root->AddComponent<ConnectTheDots>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::ORDERING;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->gameTilePrefab = kDotTemplate;
    game->introShapePrefab = kIntroDotTemplate;
    game->layouts = ConnectTheDotsLayouts();
    game->resolveVocals = ConnectTheDotsLayoutVoices();
    game->colorTobble = kLettersOutline;
    game->colorQuenna = kNumbersOutline;
    game->targetColor = kShapesOutline;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    // The layout positions are local to this content, so dots, lines and picture all move together
    // with the offset of 1.8 and -0.4.
    content->transform()->SetLocalPosition(Vector3(kPictureX, kPictureY, 0));
    game->gameContent = content;
    platform::Transform* c = content->transform();
    const float s = kConnectTheDotsPictureScale;
    // The three pictures share one scale, so silhouette, picture and outline cover each other and
    // fit the dots. Silhouette and picture start at alpha 0 and show only in ShowGameEnd.
    game->targetWhite = kit::PictureChild(c, "White", "", {0, 0, 0.5f}, s, kPictureOrder);
    game->targetWhite->color = Color(1, 1, 1, 0);
    game->targetSprite = kit::PictureChild(c, "Picture", "", {0, 0, 0.4f}, s, kPictureOrder + 1);
    game->targetSprite->color = Color(1, 1, 1, 0);
    game->spriteOutline = kit::PictureChild(c, "Outline", "", {0, 0, 0.3f}, s, kPictureOrder + 2);

    if (platform::GameObject* sparkles = platform::Templates::Instantiate("ParticlesGameTile", c)) {
        game->dragParticles = sparkles->GetComponent<ParticlesGameTile>();
    }
    game->winEffect = Sparkles(c, "WinEffect", 3.0f, 40);
    game->particlesResolve = Sparkles(c, "ResolveParticles", 3.0f, 60);
    // Replaces the circle set by Sparkles: this burst comes from the finished picture, which
    // ShowGameEnd supplies.
    game->particlesResolve->shapeType = platform::ParticleSystemShapeType::Sprite;

    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    for (const PromptRow& row : kPrompts) {
        QuestionPrompt prompt;
        prompt.promptTextHead = row.text;
        game->promptsByCategory.Set(row.topic, prompt);
        kit::LoadPromptClip(*game, row.topic, row.clip);
    }
    return root;
}

platform::GameObject* BuildDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDotsDot", parent);
    root->transform()->SetLocalScale(Vector3(kDotSize, kDotSize, 1));
    // The touch box stays a little over a unit wide, so close dots do not catch each other's touches.
    const float touch = kDotTouchSize / kDotSize;
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(touch, touch);
    platform::GameObject* lineObject = platform::GameObject::Create("Line", root->transform());
    auto* line = lineObject->AddComponent<platform::LineRenderer>();
    // The points are in world coordinates, so the line can end at another dot without converting
    // through this dot's scale.
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = 0.16f;
    line->SetColors(kit::kInk, kit::kInk);
    line->sortingOrder = kLineOrder;
    line->SetPositionCount(2);

    auto* dot = root->AddComponent<ConnectTheDotsObject>();
    // The rings around the disc stand apart from it: the disc is what the letter is read on.
    platform::Transform* rings = platform::GameObject::Create("Rings", root->transform())->transform();
    dot->outlineActive = kit::PictureChild(rings, "OutlineRing", "ctd_ring", {}, 1.35f, kDotOrder);
    dot->outlineActive->color = Color::FromBytes(0xFF, 0x7A, 0x3D, 0x00);
    dot->hintOutline = kit::PictureChild(rings, "HintRing", "ctd_ring", {}, 1.35f, kDotOrder);
    dot->hintOutline->color = Color(1, 0.85f, 0.3f, 0);
    kit::PictureChild(root->transform(), "Disc", "connect_dot", {}, 1.0f, kDotOrder + 1);
    dot->star =
        kit::PictureChild(root->transform(), "Star", "ctd_star", {0.42f, 0.42f, -0.1f}, 0.6f, kDotOrder + 3);
    dot->star->color = Color(1, 1, 1, 0);
    dot->star->gameObject()->SetActive(false);

    // The same tile shows letters and numbers. GameRevealCo looks it up as GameTileText and sets
    // the value by topic.
    auto* tile = root->AddComponent<GameTileLetter>();
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", kLabelFontSize, kit::kInk, {0.9f, 1.6f}, kDotOrder + 2);
    // A letter or digit keeps its size; 10 and up get a wider disc at reveal, and shrink only when a
    // text would still not fit.
    label->enableAutoSizing = true;
    label->fontSizeMin = 4.0f;
    label->fontSizeMax = kLabelFontSize;
    label->color.a = 0.0f;
    tile->text = label;
    return root;
}

platform::GameObject* BuildIntroDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDotsIntroDot", parent);
    // The size is on the disc and not on the root, because GameInit overwrites the root's scale. A
    // root scale of 0.5 gives a disc scaled by 0.75.
    kit::PictureChild(root->transform(), "Disc", "connect_dot", {}, kDotSize, kDotOrder);
    root->AddComponent<DotBounce>();
    return root;
}

// The dot names are the constants that the game receives as gameTilePrefab and introShapePrefab,
// so GameInit finds these builders by them.
const platform::TemplateRegistrar kGameTemplate("CONNECT_THE_DOTS", BuildConnectTheDots);
const platform::TemplateRegistrar kDotTemplateRegistrar(kDotTemplate, BuildDot);
const platform::TemplateRegistrar kIntroDotTemplateRegistrar(kIntroDotTemplate, BuildIntroDot);

}  // namespace
