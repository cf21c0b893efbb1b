// The correct-spelling game: a round's word and options, the first round's letters flying into the first
// option, later rounds' options dropping in, taps, the right answer to the middle, the picture flashing
// between rounds, the hint and the end; its template.

#include "games/words/CorrectSpellingGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/AssetManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gamekit/BounceAnim.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "games/words/SpellingScramble.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;

// RevealPuzzle appends "_2" to this key in about half of the rounds, so both clip names have to
// exist together.
constexpr const char* kPromptTouch = "v_inst_touch_word_that_spells";
const platform::Vector3 kStage{0.5f, 0.0f, 0.0f};
const platform::Vector3 kStagePicture{0.5f, 3.0f, 0.0f};
constexpr float kBubbleScale = 1.3f;
constexpr float kPictureScale = 3.0f;
constexpr float kDropHeight = 7.0f;

using kit::Hub;
using kit::Monkey;

using kit::AssetIndexReady;

// An empty key is dropped here, so callers can pass on a lookup's result without testing it.
void Play(const std::string& key, float volume, float delay = 0.0f) {
    if (!key.empty()) kit::services().playOneShot(key, volume, nullptr, delay, 1.0f);
}

// The tile's own text field wins; the search through its children is the fallback. Null comes back
// for a null tile or one without text, and SetTextAlpha relies on that.
platform::TextMesh* TextOf(GameTileLetter* tile) {
    return tile ? (tile->text ? tile->text.get() : tile->GetComponentInChildren<platform::TextMesh>(true))
                : nullptr;
}

// Texts keep their ink; only their strength changes.
platform::Tween FadeText(GameTileLetter* tile, float alpha, float duration) {
    return kit::TweenAlpha(TextOf(tile), alpha, duration);
}

// An option whose word has faded is put away: a blank box would look like one more to tap.
platform::Tween FadeOutAndHide(GameTileLetter* tile, float duration) {
    // Held by Ref because the tile may be destroyed before the fade ends; the callback then finds
    // it null and does nothing.
    platform::Ref<GameTileLetter> ref(tile);
    return FadeText(tile, 0.0f, duration).OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

void SetTextAlpha(GameTileLetter* tile, float alpha) {
    if (platform::TextMesh* text = TextOf(tile)) text->color.a = alpha;
}

}  // namespace

// Gives the bounces below this object the hub's nextScreenDelay as their start delay, or none when
// there is no hub.
void CorrectSpellingGame::Awake() {
    BaseGame::Awake();
    const float delay = Hub() ? Hub()->nextScreenDelay : 0.0f;
    for (auto* bounce : GetComponentsInChildren<BounceAnim>(true)) bounce->delay = delay;
}

platform::SpriteRenderer* CorrectSpellingGame::SolutionRenderer() const {
    auto* picture = dynamic_cast<GameTileSet*>(solution.get());
    return picture ? picture->activeSprite.get() : nullptr;
}

// Searches by spelling, not by index, because SetUpNextRound shuffles the options anew for each
// round.
GameTileLetter* CorrectSpellingGame::RightOption() const {
    if (!targetWord) return nullptr;
    for (const auto& tile : wordTiles) {
        if (tile && tile->GetStringValue() == targetWord->word) return tile.get();
    }
    return nullptr;
}

// ---- set-up ----

void CorrectSpellingGame::GameInit() {
    BaseGame::GameInit();
    // Difficulty 1 asks for three letters and 2 for four; other values draw a longer length. The
    // template builds six letter tiles, so a longer word would have letters without a tile in the
    // first round's flight.
    if (difficulty == 1) {
        wordLength = 3;
    } else if (difficulty == 2) {
        wordLength = 4;
    } else {
        wordLength = platform::Random::Range(5, 7);
    }
    platform::Log::Info("DIFF: " + std::to_string(difficulty));
    StartRoutine(SetUpNextRound());
}

// Prepares one round: picks the word, waits a short time for its picture, then fills the hidden
// option tiles. GameInit starts it for the first round and LoadNextRound for the later ones.
// nextRoundLoading stays up during the wait, and the first RevealPuzzle holds until it drops.
platform::Routine CorrectSpellingGame::SetUpNextRound() {
    nextRoundLoading = true;
    platform::SpriteRenderer* target = SolutionRenderer();
    // The old picture must go first, since the wait below takes a non-null sprite as the sign that
    // the new one has arrived. Left in place, last round's picture would end the wait at once.
    if (target) target->sprite = nullptr;
    // The second argument is 2, the same count of scrambles that is requested for the options
    // further down.
    targetWord = spelling::PickPictureWord(wordLength, kOptions - 1);
    if (!targetWord) {
        // Nothing to ask: the run moves on.
        GameEnd();
        co_return;
    }
    kit::LoadPicture(target, targetWord->GetImageFileName());
    const std::string& word = targetWord->word;

    // The loose letters belong to the first round alone. A three-letter word fills tiles 0 to 2
    // and hides tiles 3 to 5; later rounds never show them again.
    if (currentRound == 0) {
        for (int i = 0; i < static_cast<int>(letterTiles.size()); ++i) {
            GameTileLetter* tile = letterTiles[static_cast<size_t>(i)].get();
            if (!tile) continue;
            if (i < static_cast<int>(word.size())) {
                tile->SetValue(std::string(1, word[static_cast<size_t>(i)]), false);
                tile->homePosition = tile->transform()->localPosition();
            } else {
                tile->gameObject()->SetActive(false);
            }
        }
        if (introWordPicture) introWordPicture->gameObject()->SetActive(false);
        if (solution) solution->gameObject()->SetActive(false);
    }

    platform::Ref<platform::SpriteRenderer> targetRef(target);
    const float start = platform::Time::time();
    // Gives the picture at most kPictureWait, 0.55 seconds. The round goes on without it after
    // that, because a slow or absent picture must not stop the game.
    while (platform::Time::time() - start < kPictureWait &&
           !(AssetIndexReady() && targetRef && targetRef->sprite))
        co_await platform::NextFrame();
    if (currentRound == 0) platform::Log::Info("sprite loaded");
    // When the wait ran out, the flying picture keeps the sprite it had, and in the first round
    // its object stays hidden.
    if (targetRef && targetRef->sprite && introWordPicture) {
        introWordPicture->sprite = targetRef->sprite;
        if (currentRound == 0) introWordPicture->gameObject()->SetActive(true);
    }

    // The word and two different clean scrambles, drawn from the word's own letter orders.
    std::vector<std::string> options{word};
    // Fewer scrambles than asked for are allowed: the tiles left over get an empty string below.
    for (const std::string& s : spelling::PickScrambles(word, kOptions - 1)) options.push_back(s);
    options = ArrayUtil::Shuffle(options);
    for (int i = 0; i < static_cast<int>(wordTiles.size()); ++i) {
        GameTileLetter* tile = wordTiles[static_cast<size_t>(i)].get();
        if (!tile) continue;
        if (tile->particles) tile->particles->IncreaseDragEmit();
        tile->SetValue(i < static_cast<int>(options.size()) ? options[static_cast<size_t>(i)] : std::string(),
                       false);
        // Options stay hidden until RevealPuzzle has placed them; otherwise the answers would show
        // before the prompt.
        tile->gameObject()->SetActive(false);
    }
    // GameStart reveals the first round. Later rounds have no such call, so the reveal starts from
    // here.
    if (currentRound > 0) StartRoutine(RevealPuzzle());
    nextRoundLoading = false;
}

// ---- reveal ----

void CorrectSpellingGame::GameStart() {
    BaseGame::GameStart();
    StartRoutine(RevealPuzzle());
    // Taps stay off until RevealPuzzle reaches its end and turns them on again.
    SetInputEnabled(false);
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Removing the handler before adding it keeps a single subscription if the game is started
        // twice; with two, one tap would be judged twice.
        events->ObjectTouched.Unsubscribe(this, &CorrectSpellingGame::OnTouch);
        events->ObjectTouched.Subscribe(this, &CorrectSpellingGame::OnTouch);
    }
}

// Shows the prepared round and then opens input. The first round flies the picture to the thought
// bubble and the letters into the first option, and the other options slide out from there. Later
// rounds send the picture home and drop the options from above.
platform::Routine CorrectSpellingGame::RevealPuzzle() {
    const bool first = currentRound == 0;
    if (first) {
        co_await platform::Wait(delayBeforeGameReveal);
        // The start may come before the first round is set up.
        platform::Until setUp([this] { return !nextRoundLoading; });
        // Without this wait targetWord could still be null, and the check below would end the
        // reveal with input off.
        co_await setUp;
        if (MonkeyController* monkey = Monkey()) monkey->StartReactToGameReveal(0);
    } else {
        co_await platform::Wait(0.05f);
    }
    if (!targetWord) co_return;

    ThoughtBubble* bubble = nullptr;
    MonkeyController* monkey = Monkey();
    if (first && solution && monkey) {
        monkey->ShowThoughtBubble(solution->gameObject(), 0, false, nullptr);
        SetQuestionPrompt(std::vector<std::string>{});
        bubble = monkey->bubble.get();
        if (bubble) bubble->SkipTargetPopAnim();
    } else {
        ClearQuestionPromptClips();
    }
    // A draw of 0.5 or more picks the second wording: 0.7 gives "v_inst_touch_word_that_spells_2",
    // 0.3 the plain key. The word's own clip follows it in the prompt.
    const bool second = platform::Random::Range(0.0f, 1.0f) >= 0.5f;
    AddQuestionPromptClip(std::string(kPromptTouch) + (second ? "_2" : ""), 0.0f, 0.0f);
    AddQuestionPromptClip(kit::services().voiceFileName(targetWord->word), 0.0f, 0.0f);
    HandlePuzzlePop();
    PlayQuestionPrompt();

    if (first) {
        // Stays null when there is no bubble; the picture then shrinks where it stands and is
        // hidden with nothing put in its place.
        platform::Ref<platform::GameObject> targetTile(bubble ? bubble->targetTile.get() : nullptr);
        if (platform::SpriteRenderer* picture = introWordPicture.get()) {
            platform::Transform* t = picture->transform();
            platform::Ref<platform::GameObject> pictureObject(picture->gameObject());
            const platform::Vector3 to = targetTile ? targetTile->transform()->position() : t->position();
            // Comes to 0.5 * 1.3 * 3.0 = 1.95, so the picture shrinks from 3.0 on its way to the
            // bubble.
            const float scale = 0.5f * kBubbleScale * kPictureScale;
            platform::DOMove(t, to, 0.4f).SetEase(platform::Ease::OutSine);
            platform::DOScale(t, platform::Vector3(scale, scale, 1.0f), 0.4f)
                .SetEase(platform::Ease::OutSine)
                .OnComplete([pictureObject, targetTile] {
                    // The flying picture gives way to the bubble's own tile in the same callback,
                    // so the two are not seen side by side.
                    if (pictureObject) pictureObject->SetActive(false);
                    if (!targetTile) return;
                    targetTile->SetActive(true);
                    targetTile->transform()->SetLocalScale(platform::Vector3(0.5f, 0.5f, 1.0f));
                });
        }
        // Half the length of the picture's 0.4 second flight, so the letters set off while it is
        // still moving.
        co_await platform::Wait(0.2f);

        GameTileLetter* option0 = wordTiles.empty() ? nullptr : wordTiles.front().get();
        // The letters spell whatever the first option holds. After the shuffle that may be a
        // scramble, so the flight does not give the answer away.
        const std::string spelled = option0 ? option0->GetStringValue() : std::string();
        const platform::Vector3 centre = option0 ? option0->transform()->position() : platform::Vector3();
        const int n = static_cast<int>(spelled.size());
        // Each letter tile takes one place, so a doubled letter fills both of its places.
        std::vector<bool> placed(letterTiles.size(), false);
        // For place k, takes the first unused visible tile with that letter. With "ball" on the
        // tiles and "blal" in the option, the first "l" tile goes to place 1 and the second to
        // place 3.
        for (int k = 0; k < n; ++k) {
            for (size_t i = 0; i < letterTiles.size(); ++i) {
                GameTileLetter* tile = letterTiles[i].get();
                if (placed[i] || !tile || !tile->gameObject()->activeSelf()) continue;
                if (tile->GetStringValue() != std::string(1, spelled[static_cast<size_t>(k)])) continue;
                placed[i] = true;
                // The bounce and any running tween must end first, or they would go on moving the
                // tile against the flight to its place.
                if (auto* bounce = tile->GetComponent<BounceAnim>()) bounce->EndBounce();
                platform::Transform* t = tile->transform();
                platform::Tweens::Kill(t);
                t->SetLocalScale(platform::Vector3(1.0f, 1.0f, 1.0f));
                // Places are two units apart and centred on the option: three letters get -2, 0
                // and 2, four get -3, -1, 1 and 3.
                const float dx = static_cast<float>(2 * k - (n - 1));
                platform::DOMove(t, platform::Vector3(centre.x + dx, centre.y, t->position().z), 0.5f)
                    .SetEase(platform::Ease::InSine);
                break;
            }
        }
        // As long as the letters' flight. They are then hidden and the option with the same
        // spelling appears where they landed.
        co_await platform::Wait(0.5f);
        for (const auto& tile : letterTiles) {
            if (tile) tile->gameObject()->SetActive(false);
        }
        if (option0) {
            option0->gameObject()->SetActive(true);
            // Remembered as the landing place for the drop in later rounds.
            option0->homePosition = option0->transform()->localPosition();
        }
        for (size_t i = 1; i < wordTiles.size(); ++i) {
            GameTileLetter* tile = wordTiles[i].get();
            GameTileLetter* previous = wordTiles[i - 1].get();
            if (!tile) continue;
            platform::Transform* t = tile->transform();
            // Has to be read before the tile is moved onto its neighbour, or the slide would have
            // no way back to its own place.
            tile->homePosition = t->localPosition();
            SetTextAlpha(tile, 0.0f);
            // The neighbour has just finished its own slide, so the options seem to unfold one out
            // of another down the column.
            if (previous) t->SetPosition(previous->transform()->position());
            tile->gameObject()->SetActive(true);
            auto seq = platform::Sequence::Create();
            seq.SetTarget(t);
            seq.Append(platform::DOLocalMove(t, tile->homePosition, 0.5f).SetEase(platform::Ease::InSine));
            seq.Join(FadeText(tile, 1.0f, 0.35f));
            co_await platform::Wait(0.5f);
        }
        if (MonkeyController* m = Monkey()) m->StopReactToGameReveal(0);
        co_await platform::Wait(0.5f);
    } else {
        if (platform::SpriteRenderer* picture = introWordPicture.get()) {
            platform::Transform* t = picture->transform();
            platform::Ref<platform::GameObject> pictureObject(picture->gameObject());
            platform::Ref<GameTile> solutionRef(solution.get());
            // DoCorrectCo stored this as a world position, which is what DOMove aims at. Without a
            // solution tile the picture stays where it is.
            const platform::Vector3 home = solution ? solution->homePosition : t->position();
            platform::DOMove(t, home, 0.3f).OnComplete([pictureObject, solutionRef] {
                if (solutionRef) solutionRef->gameObject()->SetActive(true);
                if (pictureObject) pictureObject->SetActive(false);
            });
            // Undoes the growth by 1.5 in DoCorrectCo: 1.95 grew to 2.925 and now returns to 1.95.
            // Changing one factor alone would make the picture drift in size from round to round.
            platform::DOScale(t, t->localScale() * (1.0f / 1.5f), 0.3f);
        }
        for (const auto& ref : wordTiles) {
            GameTileLetter* tile = ref.get();
            if (!tile) continue;
            platform::Transform* t = tile->transform();
            // The last round's fade left these texts at zero strength, so they are made visible
            // again before the tile is shown.
            SetTextAlpha(tile, 0.8f);
            t->SetLocalPosition(platform::Vector3(tile->homePosition.x, kDropHeight, 0.0f));
            tile->gameObject()->SetActive(true);
            if (tile->particles) tile->particles->PlayDrag();
            auto seq = platform::Sequence::Create();
            seq.SetTarget(t);
            seq.Append(platform::DOLocalMove(t, tile->homePosition, 0.6f).SetEase(platform::Ease::InSine));
            seq.Join(FadeText(tile, 1.0f, 0.3f));
            // Shorter than the 0.6 second drop, so the next option starts just before this one
            // lands. The wait after the loop lets the last one settle.
            co_await platform::Wait(0.5f);
        }
        co_await platform::Wait(0.5f);
    }
    // Both kinds of reveal meet here. Idle hints and taps begin once the options are in place.
    checkForIdle = true;
    SetInputEnabled(true);
}

// ---- taps ----

GameTileLetter* CorrectSpellingGame::WordTileOf(Touchable* t) const {
    // Compares game objects because the Touchable and the letter tile are two components on one
    // object. A touch on anything else gives null and OnTouch ignores it.
    if (!t) return nullptr;
    for (const auto& tile : wordTiles) {
        if (tile && tile->gameObject() == t->gameObject()) return tile.get();
    }
    return nullptr;
}

void CorrectSpellingGame::OnTouch(Touchable* t) {
    GameTileLetter* tile = WordTileOf(t);
    // Also drops taps that arrive after the end was triggered or when no word could be picked.
    if (!tile || !targetWord || gameEndTriggered) return;
    ResetIdleTime();
    HandleResponse(tile->GetStringValue() == targetWord->word, tile);
}

void CorrectSpellingGame::DoCorrect(GameTile* tile) {
    // The routine gets a Ref, not the bare pointer, because it runs over many frames and tests the
    // tile again after its waits.
    StartRoutine(DoCorrectCo(platform::Ref<GameTile>(tile)));
}

// Plays out a right answer: clears the other options, brings word and picture to the middle,
// speaks the word, then ends the game or starts the next load. Input goes off here and stays off
// until the next reveal has finished.
platform::Routine CorrectSpellingGame::DoCorrectCo(platform::Ref<GameTile> tile) {
    if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
    SetInputEnabled(false);
    for (size_t i = 0; i < wordTiles.size(); ++i) {
        GameTileLetter* other = wordTiles[i].get();
        if (!other || other == tile.get()) continue;
        // The delay follows the tile's index: when option 0 is right, options 1 and 2 start to
        // fade after 0.2 and 0.3 seconds.
        FadeOutAndHide(other, 0.2f).SetDelay(static_cast<float>(i + 1) * 0.1f);
    }
    // RevealPuzzle sends the picture back to this spot in the next round.
    if (solution) solution->homePosition = solution->transform()->position();
    co_await platform::NextFrame();
    if (!tile) co_return;

    platform::Transform* t = tile->transform();
    const platform::Vector3 local = t->localPosition();
    // A tenth of a second per unit, so near and far options move at the same speed. From (7.6,
    // 3.4) the distance to the stage is about 7.87, which gives 0.79 seconds.
    const float travel = 0.1f * std::hypot(local.x - kStage.x, local.y - kStage.y);
    platform::DOMove(t, kStage, travel);
    if (solution) solution->gameObject()->SetActive(false);
    if (platform::SpriteRenderer* picture = introWordPicture.get()) {
        platform::Transform* pt = picture->transform();
        // The loose picture starts exactly where the tile just hidden stood, so the change from
        // one to the other does not jump.
        if (solution) pt->SetPosition(solution->transform()->position());
        picture->gameObject()->SetActive(true);
        // At 0.85 of the travel time the picture arrives a little before the word.
        platform::DOMove(pt, kStagePicture, 0.85f * travel);
        platform::DOScale(pt, pt->localScale() * 1.5f, 0.85f * travel);
    }
    co_await platform::Wait(travel);

    Play(kit::services().voiceFileName(targetWord->word), 1.0f);
    if (tile) kit::services().smallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f);
    if (introWordPicture) kit::services().smallPop(introWordPicture->gameObject(), 1.1f, 0.95f, 0.0f);
    if (tile && tile->particles) tile->particles->PlayPlace();
    co_await platform::Wait(1.0f);

    // Counted before the next round is set up, because SetUpNextRound and RevealPuzzle tell the
    // first round from later ones by this number. The third right answer makes it 3 and ends the
    // game.
    currentRound += 1;
    if (currentRound >= kRounds) {
        StartRoutine(GameWrapUpCo());
        co_return;
    }
    if (auto* letterTile = dynamic_cast<GameTileLetter*>(tile.get())) FadeOutAndHide(letterTile, 0.4f);
    co_await platform::Wait(0.3f);
    // The handle is kept because CycleThoughts has no end of its own; LoadNextRound stops it.
    thoughtCycleCo = StartRoutine(CycleThoughts());
    if (introWordPicture) platform::DOMove(introWordPicture->transform(), kStage, 0.1f);
    co_await platform::Wait(0.1f);
    StartRoutine(LoadNextRound());
}

// Every quarter second plays a pop and, where the list has an entry for the index, puts up another
// counting picture. It loops until the routine is stopped.
platform::Routine CorrectSpellingGame::CycleThoughts() {
    std::vector<std::string> keys = ArrayUtil::Shuffle(Constants::COUNT_IMAGES());
    int c = 1, p = 1;
    for (;;) {
        co_await platform::Wait(0.25f);
        // Sound keys run pop1, pop2, pop3 and round again, while the volume follows c: 0.45 at 1
        // and 0.8 at 8.
        Play("pop" + std::to_string(p), 0.4f + 0.05f * static_cast<float>(c));
        p = p % 3 + 1;
        // The index can pass the end of a short list; the pop still plays but the picture stays.
        if (c < static_cast<int>(keys.size())) {
            const std::string& key = keys[static_cast<size_t>(c)];
            if (kit::services().assetExists(key)) {
                platform::Ref<CorrectSpellingGame> game(this);
                kit::LoadPictureFor(introWordPicture.get(), key, [game](std::shared_ptr<platform::Sprite> s) {
                    // A picture still on its way when the flashing stopped would cover the new word's.
                    if (game && game->introWordPicture && game->thoughtCycleCo &&
                        platform::IsRoutineRunning(game->thoughtCycleCo))
                        game->introWordPicture->sprite = std::move(s);
                });
            } else {
                platform::Log::Warning("Asset does not exist " + key);
            }
        }
        // Steps by two and wraps to 0 from 7 or more: 1, 3, 5, 7, 0, 2, 4, 6, 8, then 0, 2 and on
        // through the even numbers.
        c = c + 1 >= 8 ? 0 : c + 2;
    }
}

platform::Routine CorrectSpellingGame::LoadNextRound() {
    // A load already under way makes a second call do nothing, so two rounds are not set up on the
    // same tiles.
    if (nextRoundLoading) co_return;
    nextRoundLoading = true;
    // Leaves time for about six flashes before the new word is picked.
    co_await platform::Wait(1.5f);
    // Must come before SetUpNextRound, or further flashes would replace the new word's picture.
    // Clearing the handle also makes the load callback in CycleThoughts discard pictures that
    // arrive late.
    if (thoughtCycleCo) StopRoutine(thoughtCycleCo);
    thoughtCycleCo = {};
    StartRoutine(SetUpNextRound());
}

// Input is off during the shake, so a second tap cannot be judged meanwhile. The shake's callback
// opens it again unless CheckForTutorialTrigger reports true, in which case it stays off.
void CorrectSpellingGame::DoWrong(GameTile* tile) {
    SetInputEnabled(false);
    if (tile) {
        AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.4f, 1.0f, 0.0f, 0.0f,
                                      platform::BoundTo(this, [this] {
                                          if (!CheckForTutorialTrigger()) SetInputEnabled(true);
                                      }));
    }
    if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
}

// ---- hints and end ----

void CorrectSpellingGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void CorrectSpellingGame::ShowTut() {
    BaseGame::ShowTut();
    StartRoutine(DelayedTutorial());
}

// Repeats the prompt after 1.2 seconds, then shuts input and has the hand tap the right option.
// EndTut is run by hand when there is no such option, so the hint is closed on both paths.
platform::Routine CorrectSpellingGame::DelayedTutorial() {
    co_await platform::Wait(1.2f);
    PlayQuestionPrompt();
    helpCount += 1;
    SetInputEnabled(false);
    auto end = platform::BoundTo(this, &CorrectSpellingGame::EndTut);
    GameTileLetter* right = RightOption();
    if (!right) {
        end();
        co_return;
    }
    const platform::Vector3 p = right->transform()->position();
    TutorialHandTap(platform::Vector3(p.x, p.y, 0.0f), 0.0f, true, false, end);
}

platform::Routine CorrectSpellingGame::GameWrapUpCo() {
    co_await platform::Wait(0.5f);
    GameEnd();
}

// Reached after the third right answer and also when no word can be picked. Dropping the touch
// handler keeps later taps from being judged.
void CorrectSpellingGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

void CorrectSpellingGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Unsubscribe(this, &CorrectSpellingGame::OnTouch);
}

// ---- template: the three options in a column right of the middle, the letters below ----

namespace {

constexpr float kOptionX = 7.6f;
// One height per option: raising kOptions needs more entries here, since the template indexes this
// by option number.
const float kOptionY[] = {3.4f, 0.2f, -3.0f};
constexpr float kLetterY = -6.0f;
// Six tiles centred on the option column: the first stands at 7.6 - 2.5 * 2.2 = 2.1 and the last
// at 13.1.
constexpr float kLetterStep = 2.2f;
const platform::Vector3 kPicturePlace{0.5f, 2.0f, -2.0f};
const platform::Vector2 kOptionCard{6.2f, 2.4f};

platform::GameObject* BuildCorrectSpellingGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(CorrectSpellingGame::kTemplate, parent);
    auto* game = root->AddComponent<CorrectSpellingGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::READING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::LETTER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Which word is spelled right?";
    // The same prompt is set for the three topics, so the question does not depend on which one is
    // running.
    for (Topic topic : {Topic::READING, Topic::MATH, Topic::MISC}) game->promptsByCategory.Set(topic, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();

    for (int i = 0; i < CorrectSpellingGame::kOptions; ++i) {
        platform::GameObject* tile = platform::Templates::Instantiate("GameTileLetter", c);
        // A template that cannot be made is skipped; the round code goes by the size of wordTiles
        // and works with fewer.
        if (!tile) continue;
        tile->name = "Option" + std::to_string(i);
        tile->transform()->SetLocalPosition({kOptionX, kOptionY[i], 0.0f});
        // The touch area gets the card's size, so a tap on its edge counts as well as one on the
        // word.
        if (auto* box = tile->GetComponent<platform::BoxCollider2D>()) box->size = kOptionCard;
        for (platform::Transform* child : tile->transform()->children()) {
            if (child->gameObject()->name != "Tile") continue;
            if (auto* card = child->GetComponent<platform::SpriteRenderer>()) {
                card->drawMode = platform::SpriteDrawMode::Sliced;
                card->size = kOptionCard;
                card->color = platform::Color::FromBytes(0xFF, 0xFD, 0xF6);
            }
        }
        auto* letters = tile->GetComponent<GameTileLetter>();
        if (platform::TextMesh* text = TextOf(letters)) {
            // Leaves a margin inside the card: 5.6 by 2.0 units of text on a card of 6.2 by 2.4.
            text->rectSize = {kOptionCard.x - 0.6f, kOptionCard.y - 0.4f};
            text->fontSizeMax = 13.0f;
        }
        // OnTouch receives this component and finds the option through the object it shares with
        // the letter tile.
        tile->AddComponent<Touchable>()->isTouchable = true;
        game->wordTiles.emplace_back(letters);
    }
    for (int i = 0; i < 6; ++i) {
        platform::GameObject* tile = platform::Templates::Instantiate("GameTileLetter", c);
        if (!tile) continue;
        tile->name = "Letter" + std::to_string(i);
        tile->transform()->SetLocalPosition(
            {kOptionX + (static_cast<float>(i) - 2.5f) * kLetterStep, kLetterY, -1.0f});
        tile->AddComponent<BounceAnim>()->peakHeight = 1.6f;
        game->letterTiles.emplace_back(tile->GetComponent<GameTileLetter>());
    }

    // Built without a picture name; SetUpNextRound gives it the word's sprite.
    game->introWordPicture = kit::PictureChild(c, "WordPicture", "", kPicturePlace, kPictureScale, 5);
    if (platform::GameObject* solution = platform::Templates::Instantiate("GameTileSet", c)) {
        solution->name = "WordPictureTile";
        if (auto* tile = solution->GetComponent<GameTileSet>()) {
            if (tile->activeSprite)
                tile->activeSprite->transform()->SetLocalScale({kPictureScale, kPictureScale, 1.0f});
            game->solution = tile;
        }
        for (platform::Transform* child : solution->transform()->children()) {
            if (child->gameObject()->name == "Tile") child->SetLocalScale({2.0f, 2.0f, 1.0f});
        }
    }
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    return root;
}

// Registers the builder under kTemplate during static initialisation, so the game can be created
// by that name.
const platform::TemplateRegistrar kCorrectSpellingTemplate(CorrectSpellingGame::kTemplate,
                                                           BuildCorrectSpellingGame);

}  // namespace
