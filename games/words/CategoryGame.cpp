// Picture categories: set-up once the pictures are in, the reveal and deal of each round, taps, the hint.

#include "games/words/CategoryGame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/AssetManager.h"
#include "core/CollectionExtensions.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "core/Touchable.h"
#include "gamekit/FlippableTile.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ThoughtBubble.h"
#include "games/words/Category.h"
#include "games/words/CategoryManager.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector2;
using platform::Vector3;

using kit::Monkey;

using kit::AssetIndexReady;

// Keeps the flip sounds of set-up and deal under one clip name; the caller varies only loudness
// and pitch. The instruction card flips lower, at pitch 0.85, than a dealt card at 1.0.
void Flip(float volume, float pitch) {
    kit::services().playOneShot("tile_flip", volume, nullptr, 0.0f, pitch);
}

// Null for a missing card, for a card that holds no tile and for a tile of another type, so
// callers need this one check before they read the correct mark or the sprite.
GameTileSet* PictureOf(const FlippableTile* card) {
    return card ? dynamic_cast<GameTileSet*>(card->gameTile.get()) : nullptr;
}

// Walks card, picture and sprite child in turn and gives null at the first missing link; an empty
// card therefore yields no sprite instead of a crash.
std::shared_ptr<platform::Sprite> SpriteOf(const FlippableTile* card) {
    GameTileSet* picture = PictureOf(card);
    return picture && picture->activeSprite ? picture->activeSprite->sprite : nullptr;
}

}  // namespace

// The layouts are keyed by the number of cards, and DealCo looks them up by optionCount. The keys
// 3 to 5 are the range that GameInitCo clamps to, so a wider clamp needs new entries here. Slots
// in a row lie 6 units apart, and slot order is deal order.
CategoryGame::CategoryGame() {
    tileLayouts[3] = {{-3.0f, 0.0f}, {3.0f, 0.0f}, {9.0f, 0.0f}};
    tileLayouts[4] = {{-1.0f, 2.5f}, {-1.0f, -3.5f}, {5.0f, 2.5f}, {5.0f, -3.5f}};
    tileLayouts[5] = {{-3.0f, 2.5f}, {3.0f, 2.5f}, {9.0f, 2.5f}, {0.0f, -3.5f}, {6.0f, -3.5f}};
    wrongForTutorial = 3;
    gameEndDelay = 0.5f;
    timeForIdle = 15.0f;
    delayBeforeGameReveal = 1.0f;
    difficulty = 1;
}

// ---- set-up ----

void CategoryGame::GameInit() {
    BaseGame::GameInit();
    // Chosen before the routine starts, because GameInitCo reads activeCategory to know what to
    // load. Without a manager it stays null, and the routine then reports set-up as done with no
    // cards filled.
    activeCategory = categoryManager ? categoryManager->GetCategory() : nullptr;
    if (!categoryManager) platform::Log::Error("CategoryGame " + ToString() + " has no category manager");
    StartRoutine(GameInitCo());
}

platform::Routine CategoryGame::GameInitCo() {
    // Each wait of the set-up has its own deadline, so a late asset index delays the game by
    // kWaitLimitSeconds at most and the loading below still gets its full time.
    const float giveUp = platform::Time::time() + kWaitLimitSeconds;
    while (!AssetIndexReady() && platform::Time::time() < giveUp) co_await platform::NextFrame();
    if (!AssetIndexReady())
        platform::Log::Error("CategoryGame: the asset index is not ready; going on without");

    Category* category = activeCategory.get();
    if (!category) {
        // Set even though nothing was prepared: RevealPuzzle waits for this flag, and would
        // otherwise sit out its whole time limit before it finds no correct card and ends the
        // game.
        setupComplete = true;
        co_return;
    }
    // The pictures are shuffled only once they are in, which the template's references need.
    std::vector<platform::Ref<Category>> toLoad{activeCategory};
    // The wrong-answer categories are loaded too, since their pictures fill all but one of the
    // cards. The list holds Refs because it is read again after waits, when a category may be
    // gone.
    toLoad.insert(toLoad.end(), category->wrongAnswerCats.begin(), category->wrongAnswerCats.end());
    // All loads are started before the first wait, so they run side by side and share one deadline
    // instead of adding up.
    for (const auto& c : toLoad) {
        if (c) c->LoadAssets();
    }
    const float loadGiveUp = platform::Time::time() + kWaitLimitSeconds;
    // A category that has vanished counts as loaded; otherwise a single lost one would hold up the
    // start until the time limit.
    auto allLoaded = [&toLoad] {
        return std::all_of(toLoad.begin(), toLoad.end(), [](const auto& c) { return !c || c->loadComplete; });
    };
    while (!allLoaded() && platform::Time::time() < loadGiveUp) co_await platform::NextFrame();
    if (!allLoaded()) platform::Log::Warning("CategoryGame: some category pictures did not arrive in time");
    if (!activeCategory) co_return;
    activeCategory->ShuffleAll();

    // Hidden before the list is cut below: a card dropped by the resize can no longer be reached
    // through gameTiles, so it would stay visible if it were active.
    for (const auto& card : gameTiles) {
        if (card) card->gameObject()->SetActive(false);
    }
    // Difficulty 1 gives 3 cards, 2 gives 4 and 3 gives 5; anything lower or higher is held at 3
    // or 5, the range for which layouts exist.
    const int wanted = std::clamp(difficulty + 2, 3, 5);
    optionCount = std::min(wanted, static_cast<int>(gameTiles.size()));
    if (optionCount < wanted)
        platform::Log::Warning("CategoryGame: the template has " + std::to_string(gameTiles.size()) +
                               " answer cards; " + std::to_string(optionCount) + " are dealt");
    // The cut comes before the shuffle, so the template's first cards are the ones kept and the
    // shuffle only changes their order. As optionCount is never above the list's size, no null
    // entries are added.
    gameTiles.resize(static_cast<size_t>(optionCount));
    CollectionExtensions::Shuffle(gameTiles);
    // Fills the cards for the first round already here, because the intro cards below copy their
    // pictures from them.
    SetNextOptions();

    if (FlippableTile* instruction = instructTile.get()) {
        if (activeCategory->sprHint) {
            instruction->LoadTileSprite(activeCategory->sprHint);
        } else {
            platform::Log::Warning("CategoryGame: the category " + activeCategory->name +
                                   " has no instruction picture");
        }
        instruction->ForceBaseScaleContent(0.82f);
        instruction->FlipUp(false, false);
        Flip(0.5f, 0.85f);
    }
    SetQuestionPrompt(activeCategory->instruct);
    // The intro cards show the pictures of the coming first round, matched by index. An answer
    // card without a picture leaves its intro card's sprite as it was. The idle value grows by 0.6
    // a card: 0, 0.6, 1.2.
    for (size_t i = 0; i < introTiles.size() && i < gameTiles.size(); ++i) {
        FlippableTile* intro = introTiles[i].get();
        if (!intro) continue;
        if (auto sprite = SpriteOf(gameTiles[i].get())) intro->LoadTileSprite(sprite);
        intro->DoIdle(0.6f * static_cast<float>(i));
    }
    // Comes last, since RevealPuzzle takes this flag as the sign that the cards are filled and the
    // instruction card is ready.
    setupComplete = true;
}

// Refills the same card objects for a round: the card at correctAt takes the next picture of the
// active category, the others each ask for a wrong one. It must run while the cards are hidden or
// face down, or the child would see the pictures change.
void CategoryGame::SetNextOptions() {
    Category* category = activeCategory.get();
    if (!category) return;
    const int correctAt = RandomUtil::RandomIntInRange(0, optionCount);
    for (int i = 0; i < optionCount && i < static_cast<int>(gameTiles.size()); ++i) {
        FlippableTile* card = gameTiles[static_cast<size_t>(i)].get();
        if (!card) continue;
        const CategoryGameOption option =
            i == correctAt ? category->GetNextOption() : category->GetNextWrong();
        // Cleared before the new option is looked at, so a card that gets no picture doesn't keep
        // last round's. The deal, the taps and the search for the correct card all skip cards
        // whose hasContent is false.
        card->UnloadTile();
        card->hasContent = false;
        if (!option.sprite) continue;  // an empty card is not dealt
        card->LoadTileSprite(option.sprite);
        // The correct mark sits on the picture and not on the card, so it is written after the
        // load and for wrong cards as well; a mark left from an earlier round would make two cards
        // correct.
        if (GameTileSet* picture = PictureOf(card)) {
            picture->fixedSoundFile = option.vo;
            picture->isCorrect = i == correctAt;
        }
    }
}

// Keeps the order of gameTiles. The pointers are plain ones, so a routine that holds them across a
// wait cannot tell whether a card has gone since.
std::vector<FlippableTile*> CategoryGame::CardsWithContent() const {
    std::vector<FlippableTile*> cards;
    for (const auto& card : gameTiles) {
        if (card && card->hasContent) cards.push_back(card.get());
    }
    return cards;
}

// ---- the reveal and the deal ----

void CategoryGame::GameStart() {
    BaseGame::GameStart();
    // Listening starts before the reveal; a tap during the animation still reaches OnTouch, which
    // turns it down while acceptingAnswers is false.
    Listen(true);
    StartRoutine(RevealPuzzle());
}

platform::Routine CategoryGame::RevealPuzzle() {
    // Twice the limit, because GameInitCo may use up one full limit waiting for the asset index
    // and a second one waiting for the pictures. In later rounds the flag is already set and there
    // is no wait.
    const float giveUp = platform::Time::time() + 2.0f * kWaitLimitSeconds;
    while (!setupComplete && platform::Time::time() < giveUp) co_await platform::NextFrame();
    if (!CorrectCard()) {
        // No card of the category could be dealt: nothing can be answered, so the run goes on.
        platform::Log::Error("CategoryGame: no picture of the category to deal; the game ends");
        GameEnd();
        co_return;
    }
    MonkeyController* monkey = Monkey();
    // The plain pointer is used only up to the first wait after it. Past that the Ref is asked
    // each time, as the monkey may be destroyed while the routine sleeps.
    const platform::Ref<MonkeyController> monkeyRef(monkey);
    // The first round plays the long opening with the intro cards and the instruction card; later
    // rounds go straight from the deck to the deal. Both end with the same shuffle and deal.
    if (roundCounter == 0) {
        if (monkey) monkey->InstantiateThoughtBubble();
        co_await platform::Wait(delayBeforeGameReveal);
        if (monkeyRef) monkeyRef->StartReactToGameReveal(0);
        for (const auto& intro : introTiles) {
            if (intro) intro->StopIdle();
        }
        // The cards are stacked one after another, each only once it lies face down, so no picture
        // slides onto the pile. A card that never turns is moved anyway after its own time limit.
        // The depth 5 - i gives 5, 4, 3, so no two share a plane.
        for (size_t i = 0; i < introTiles.size(); ++i) {
            const platform::Ref<FlippableTile> intro = introTiles[i];
            const float cardGiveUp = platform::Time::time() + kWaitLimitSeconds;
            while (intro && intro->currentState != FlippableTile::STATE::FACING_DOWN &&
                   platform::Time::time() < cardGiveUp)
                co_await platform::NextFrame();
            if (intro)
                platform::DOLocalMove(intro->transform(), Vector3(8.0f, 0.0f, 5.0f - static_cast<float>(i)),
                                      0.3f);
        }
        // As long as the slide above, so the last intro card has arrived before its position is
        // read as the deck's.
        co_await platform::Wait(0.3f);
        Vector3 deck = deckPos;
        for (const auto& intro : introTiles) {
            if (!intro) continue;
            // The answer cards take over where the first intro card came to rest, which makes the
            // swap look like one pile. If that card is missing, deckPos serves instead.
            if (intro.get() == introTiles.front().get()) deck = intro->transform()->localPosition();
            intro->gameObject()->SetActive(false);
        }
        if (FlippableTile* instruction = instructTile.get()) {
            if (auto* touch = instruction->GetComponent<Touchable>()) touch->isTouchable = false;
            instruction->gameObject()->SetActive(true);
        }
        for (size_t i = 0; i < gameTiles.size(); ++i) {
            FlippableTile* card = gameTiles[i].get();
            if (!card || !card->hasContent) continue;
            // Placed before being switched on, so a card never flashes up at its old spot. The
            // depths 50, 49, 48 and so on keep the pile in gameTiles order.
            card->transform()->SetLocalPosition(Vector3(deck.x, deck.y, 50.0f - static_cast<float>(i)));
            card->gameObject()->SetActive(true);
        }
        if (monkeyRef) monkeyRef->ShowThoughtBubble(nullptr, 0.0f, false, nullptr);
        if (FlippableTile* instruction = instructTile.get()) {
            platform::Transform* t = instruction->transform();
            const float s = t->localScale().x;
            platform::Ref<platform::Transform> tRef(t);
            // Not awaited: it plays beside the shuffle. The flight starts after 0.7 + 0.3 + 1.1 =
            // 2.1 seconds and takes 0.4, so it ends at about 2.5, before the 3.3 seconds of a
            // three-card shuffle are over and the deal begins.
            auto seq = platform::Sequence::Create();
            seq.SetTarget(t);
            seq.AppendInterval(0.7f);
            seq.AppendCallback(platform::BoundTo(this, [this] { PlayQuestionPrompt(); }));
            // The pulse is relative to the card's own scale, so at a scale of 2 it goes to 2.2,
            // then 1.9, then back to 2.
            seq.Append(platform::DOScale(t, 1.1f * s, 0.1f));
            seq.Append(platform::DOScale(t, 0.95f * s, 0.1f));
            seq.Append(platform::DOScale(t, s, 0.1f));
            seq.AppendInterval(1.1f);
            // The bubble is looked up when the flight starts and not when the sequence is built,
            // so the card heads for where the bubble is by then. Without a monkey or bubble the
            // card stays where it is.
            seq.AppendCallback([monkeyRef, tRef] {
                MonkeyController* m = monkeyRef.get();
                ThoughtBubble* bubble = m ? m->bubble.get() : nullptr;
                platform::Transform* spot = bubble ? bubble->GetTargetBubble() : nullptr;
                if (!tRef || !spot) return;
                const Vector3 at = spot->position();
                // The card's own depth is kept, so only its place on the screen changes. The final
                // scale of 1.3 is absolute, unlike the pulse, which multiplies s.
                platform::DOMove(tRef.get(), Vector3(at.x - 0.2f, at.y, tRef->position().z), 0.4f);
                platform::DOScale(tRef.get(), 1.3f, 0.4f);
            });
        }
        co_await ShuffleShowCo();
        co_await DealCo();
        if (monkeyRef) monkeyRef->StopReactToGameReveal(0);
        HandlePuzzlePop();
    } else {
        if (monkey) monkey->DoSideSmile(0);
        for (size_t i = 0; i < gameTiles.size(); ++i) {
            FlippableTile* card = gameTiles[i].get();
            if (!card || !card->hasContent) continue;
            // Set again although CheckTilesAnswer has sent the cards back: one that was empty last
            // round was left out of that move and may have a picture now.
            card->transform()->SetLocalPosition(Vector3(deckPos.x, deckPos.y, 50.0f - static_cast<float>(i)));
            card->gameObject()->SetActive(true);
        }
        PlayQuestionPromptFollowUp();
        co_await ShuffleShowCo();
        co_await DealCo();
        if (monkeyRef) monkeyRef->DoIdle(0);
    }
    // Opened only after DealCo has waited for the cards to turn, so a tap cannot start an answer
    // while others are still being dealt.
    acceptingAnswers = true;
    SetInputEnabled(true);
}

platform::Routine CategoryGame::ShuffleShowCo() {
    // Only the first three cards are lifted, whatever the count: the deck is shown, not sorted.
    std::vector<platform::Ref<FlippableTile>> lifted;
    for (size_t i = 0; i < gameTiles.size() && i < 3; ++i) lifted.push_back(gameTiles[i]);
    // Two passes over three cards at 0.55 seconds each make 3.3 seconds. An empty card still takes
    // its turn's time, so the length of the show depends only on the number of entries.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < lifted.size(); ++i) {
            FlippableTile* card = lifted[i].get();
            if (card && card->hasContent) {
                platform::Transform* t = card->transform();
                // Read at the start of each lift and used as the place to return to. It is right
                // only because the lift of 0.25 + 0.01 + 0.25 = 0.51 seconds ends within the 0.55
                // wait; a longer lift would let the second pass take a position in mid-air.
                const Vector3 p = t->localPosition();
                auto seq = platform::Sequence::Create();
                seq.SetTarget(t);
                seq.AppendCallback([] {
                    kit::services().playOneShot("sliderubin", 0.3f, nullptr, 0.0f,
                                                platform::Random::Range(0.9f, 1.1f));
                });
                seq.Append(platform::DOLocalMove(t, Vector3(p.x, p.y + 3.5f, p.z), 0.25f));
                // The depth jumps at the top of the lift, where the card is farthest from the
                // pile, so the change of layer is least noticeable. The move back to p restores
                // the original depth.
                seq.Append(platform::DOLocalMoveZ(t, 30.0f - static_cast<float>(i), 0.01f));
                seq.AppendCallback([] {
                    kit::services().playOneShot("sliderubout", 0.3f, nullptr, 0.0f,
                                                platform::Random::Range(0.9f, 1.1f));
                });
                seq.Append(platform::DOLocalMove(t, p, 0.25f));
            }
            co_await platform::Wait(0.55f);
        }
    }
}

platform::Routine CategoryGame::DealCo() {
    // Looked up by optionCount, not by how many cards hold a picture; an empty card leaves its
    // slot free and the others keep their places.
    auto layout = tileLayouts.find(optionCount);
    if (layout == tileLayouts.end() || static_cast<int>(layout->second.size()) < optionCount) {
        platform::Log::Error("CategoryGame: no card layout for " + std::to_string(optionCount) +
                             " cards; they are dealt in a row");
        slots.clear();
        // The row starts and spaces like the three-card layout: two cards land at x = -3 and 3.
        for (int i = 0; i < optionCount; ++i) slots.emplace_back(-3.0f + 6.0f * static_cast<float>(i), 0.0f);
    } else {
        slots = layout->second;
    }
    // Shared with the callbacks because they can outlive this routine: after the time limit it
    // returns while a card may still be turning, and a plain local counter would be gone by then.
    auto flipped = std::make_shared<int>(0);
    int dealt = 0;
    for (size_t i = 0; i < gameTiles.size() && i < slots.size(); ++i) {
        FlippableTile* card = gameTiles[i].get();
        if (!card || !card->hasContent) continue;
        platform::Transform* t = card->transform();
        const Vector3 p = t->localPosition();
        const Vector3 to(slots[i].x, slots[i].y, p.z - 0.1f * static_cast<float>(i));
        // Time follows distance, so near and far cards travel at a like speed: from (8, 0) to (-3,
        // 0) is 11 units and takes 0.88 seconds. Depth is left out, as it isn't seen as movement.
        const float distance = std::hypot(to.x - p.x, to.y - p.y);
        platform::Ref<FlippableTile> ref(card);
        ++dealt;
        // The card is turned only on arrival and counted once the turn is finished. One destroyed
        // on the way is never counted, and the time limit below then ends the wait.
        platform::DOLocalMove(t, to, 0.08f * distance).OnComplete([ref, flipped] {
            if (!ref) return;
            ref->FlipUp(true, false, [flipped] { ++*flipped; });
            Flip(0.55f, 1.0f);
        });
        // Shorter than most flights, so the next card leaves while the last is still on its way.
        co_await platform::Wait(0.3f);
    }
    // Waits for the turns as well as the flights, because IsAnswerCard accepts only cards that
    // face up.
    const float giveUp = platform::Time::time() + kWaitLimitSeconds;
    while (*flipped < dealt && platform::Time::time() < giveUp) co_await platform::NextFrame();
}

// ---- speech ----

void CategoryGame::PlayQuestionPrompt() {
    auto& s = kit::services();
    GameManager* hub = kit::Existing<GameManager>();
    QuestionPrompt prompt;
    // The opening words depend on the category active in the GameManager, which is a different
    // thing from this game's picture category. They are queued first, then the instruction; either
    // may be missing and the other is still spoken.
    if (hub && promptsByCategory.TryGetValue(hub->GetActiveCategory(), prompt) && prompt.promptHead)
        s.queueSpeechClip(prompt.promptHead);
    if (activeCategory && activeCategory->instructClip) s.queueSpeechClip(activeCategory->instructClip);
    s.playSpeechQueue();
}

void CategoryGame::PlayQuestionPromptFollowUp() {
    auto& s = kit::services();
    // Drops what is left of the previous round's speech, so the new instruction isn't held back
    // behind it.
    s.stopSpeechQueue();
    if (AudioFilePtr more = s.makeAudioFile(kFollowUpClip, 0.0f, 0.0f)) s.queueSpeechFile(more);
    if (activeCategory && activeCategory->instructClip) s.queueSpeechClip(activeCategory->instructClip);
    s.playSpeechQueue();
}

std::string CategoryGame::GetSoundForTile(FlippableTile* tile) const {
    const auto sprite = SpriteOf(tile);
    // Cuts the five characters of "card_" from the picture's name: "card_cat" gives "cat". The
    // prefix itself isn't checked, and a name of five characters or fewer gives an empty word,
    // which the caller passes over in silence.
    if (!sprite || sprite->name().size() <= 5) return {};
    return sprite->name().substr(5);
}

// ---- answers ----

bool CategoryGame::IsAnswerCard(const FlippableTile* card) const {
    if (!card || !card->hasContent || card->currentState != FlippableTile::STATE::FACING_UP) return false;
    if (!card->gameObject()->activeInHierarchy()) return false;
    // Membership is what rules out the intro and instruction cards, which are also FlippableTiles
    // and may well be face up.
    return std::any_of(gameTiles.begin(), gameTiles.end(), [card](const auto& c) { return c.get() == card; });
}

bool CategoryGame::CardIsCorrect(const FlippableTile* card) const {
    GameTileSet* picture = PictureOf(card);
    return picture && picture->isCorrect;
}

// Null when the active category had no picture to give this round. RevealPuzzle then ends the
// game, and the hint shows no hand.
FlippableTile* CategoryGame::CorrectCard() const {
    FlippableTile* found = nullptr;
    for (const auto& card : gameTiles) {
        if (card && card->hasContent && CardIsCorrect(card.get())) found = card.get();
    }
    return found;
}

void CategoryGame::Listen(bool on) {
    EventManager* events = kit::Existing<EventManager>();
    // The flag keeps the subscription single and makes a repeated call harmless, so clearing the
    // listeners more than once does nothing further.
    if (!events || on == listening) return;
    listening = on;
    if (on) {
        events->ObjectTouched.Subscribe(this, &CategoryGame::OnTouch);
    } else {
        events->ObjectTouched.Unsubscribe(this, &CategoryGame::OnTouch);
    }
}

void CategoryGame::OnTouch(Touchable* tile) {
    FlippableTile* card = tile ? tile->GetComponent<FlippableTile>() : nullptr;
    if (!card) return;
    // The instruction card, the intro cards and cards on their way are no answers.
    if (!acceptingAnswers || !IsAnswerCard(card)) {
        platform::Log::Info("CategoryGame: a tap on " + card->gameObject()->name + " is no answer");
        return;
    }
    // Closed here and not inside the routine, so a second tap that arrives before the routine gets
    // going is already turned down.
    acceptingAnswers = false;
    StartRoutine(CheckTilesAnswer(card));
}

// Plays out one tap from the spoken word to what follows: the end of the game, a new reveal, or
// the same cards open again. The card comes as a Ref because it is used after many waits.
platform::Routine CategoryGame::CheckTilesAnswer(platform::Ref<FlippableTile> tile) {
    SetInputEnabled(false);
    auto& s = kit::services();
    // The word is spoken for right and wrong cards alike, before the result is shown. A word
    // without a voice file is skipped.
    const std::string word = GetSoundForTile(tile.get());
    if (!word.empty()) {
        const std::string key = s.voiceFileName(word);
        if (!key.empty()) s.playOneShot(key, 1.0f, nullptr, 0.0f, 1.0f);
    }
    co_await platform::Wait(0.5f);
    // A card that disappeared during the wait counts as a wrong answer; the shake below is then
    // left out.
    const bool correct = tile && CardIsCorrect(tile.get());
    if (correct) {
        tile->DoPop();
        s.playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f);
        co_await platform::Wait(0.1f);
        // The first round waits for the category's own praise to finish, using the length playClip
        // returns, or no time without a clip. The second has generic praise with a fixed wait, and
        // later rounds go on at once.
        if (roundCounter == 0) {
            float length = 0.0f;
            if (activeCategory && activeCategory->praiseClip) {
                length = s.playClip(activeCategory->praiseClip, 1.0f);
            } else {
                platform::Log::Warning("CategoryGame: the category has no praise clip");
            }
            co_await platform::Wait(length);
        } else if (roundCounter == 1) {
            if (SoundManager* sound = kit::Existing<SoundManager>()) sound->PlayVocalPraiseGeneric(0);
            co_await platform::Wait(0.6f);
        }
        co_await platform::Wait(0.1f);
        if (MonkeyController* monkey = Monkey()) monkey->DoYesAnim(0);
        wrongAnswerSinceLastCorrect = 0;
        // roundCounter still names the round just played, so this is true for all but the last.
        // Those rounds return the cards to the deck; the last one fades them out.
        if (roundCounter < kRoundCount - 1) {
            for (size_t i = 0; i < gameTiles.size(); ++i) {
                FlippableTile* card = gameTiles[i].get();
                if (!card || card == tile.get() || !card->hasContent) continue;
                card->FlipDown(false, false);
                s.playOneShot("tile_flip", 0.45f, nullptr, 0.0f, platform::Random::Range(0.9f, 1.1f));
                // The 0.8 delay lets the card turn before it leaves. Delay and move take 1.1
                // seconds, just what the two waits after the last card add up to, so the cards are
                // back before SetNextOptions changes their pictures.
                platform::DOLocalMove(card->transform(),
                                      Vector3(deckPos.x, deckPos.y, 50.0f - static_cast<float>(i)), 0.3f)
                    .SetDelay(0.8f);
                co_await platform::Wait(0.1f);
            }
            co_await platform::Wait(1.0f);
            if (tile) {
                tile->ResetAfterPop();
                // The popped card goes back without a flight, to the depth of its own index, so
                // the pile has the same order as for the other cards.
                const auto at = std::find_if(gameTiles.begin(), gameTiles.end(),
                                             [&tile](const auto& c) { return c.get() == tile.get(); });
                const float index = static_cast<float>(at - gameTiles.begin());
                tile->transform()->SetLocalPosition(Vector3(deckPos.x, deckPos.y, 50.0f - index));
            }
        } else {
            co_await platform::Wait(0.35f);
            for (const auto& card : gameTiles) {
                if (card) AnimationUtil::FadeAllSprites(card->gameObject(), 0.25f);
            }
            co_await platform::Wait(1.0f);
        }
        // Raised only after the cards are cleared away, since the praise and the choice between
        // deck and fade depend on the round just finished.
        roundCounter += 1;
    } else {
        s.playOneShot("incorrect", 0.7f, nullptr, 0.0f, 1.0f);
        if (tile) AnimationUtil::ShakeLeftRight(tile->gameObject(), 0.4f, 0.5f);
        co_await platform::Wait(0.3f);
        if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
        co_await platform::Wait(0.2f);
        wrongAnswerSinceLastCorrect += 1;
    }
    // Reported once for each tap, after both counters are up to date and before the game can end,
    // so the last answer is counted too.
    HandleKnackResponse(correct);
    if (roundCounter >= kRoundCount) {
        GameEnd();
        co_return;
    }
    if (correct) {
        // The cards must be refilled before the reveal starts, because it checks for a correct
        // card and ends the game if there is none. Answers stay closed until that reveal is
        // through.
        SetNextOptions();
        StartRoutine(RevealPuzzle());
    } else {
        // After a wrong answer the same cards stay for another try. Input comes back here only if
        // no tutorial was triggered.
        acceptingAnswers = true;
        if (!CheckForTutorialTrigger()) SetInputEnabled(true);
    }
}

// ---- hint ----

void CategoryGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void CategoryGame::ShowTut() {
    BaseGame::ShowTut();
    StartRoutine(ShowTutCo());
}

platform::Routine CategoryGame::ShowTutCo() {
    co_await platform::NextFrame();
    // Looked up after the frame's wait, so the hand goes to the card that is correct now. The
    // world position is passed, since the cards' local ones are relative to their table.
    if (FlippableTile* card = CorrectCard()) {
        TutorialHandTap(card->transform()->position(), 0.0f, true, false, nullptr, false);
    }
    co_await platform::Wait(0.9f);
    // Reached with or without a card to point at, so each started hint is also ended.
    EndTut();
}

// ---- end ----

void CategoryGame::GameEnd() {
    BaseGame::GameEnd();
    ClearEventListeners();
}

void CategoryGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    Listen(false);
}

// ---- template: the categories, the deck of cards, the intro cards and the instruction card ----

namespace {

// One row feeds several asset keys, so renaming it needs matching assets: "animals" becomes
// "category_animals", "v_inst_category_animals" and "v_praise_category_animals", and the word
// "cat" becomes "card_cat".
struct CategoryRow {
    const char* name;
    const char* instruct;
    std::vector<const char*> words;  // picture words of the word bank; the pack names them "card_" + word
};

// No word stands in two rows, so a wrong card never belongs to the category asked for.
// clang-format off
const std::vector<CategoryRow> kCategories = {
    {"animals", "Find the animal.",
     {"cat", "dog", "cow", "pig", "horse", "sheep", "goat", "duck", "hen", "fox", "bear", "tiger", "deer",
      "mouse", "frog", "owl", "fish", "whale"}},
    {"food", "Find some food.", {"apple", "bread", "cake", "egg", "milk", "peach", "peas", "bean", "nut"}},
    {"clothes", "Find something to wear.", {"boot", "cap", "coat", "dress", "hat", "shirt", "shoe"}},
    {"ride", "Find something you can ride.", {"bike", "boat", "car", "plane", "train", "truck"}},
    {"body", "Find a part of your body.", {"arm", "ear", "eye", "foot", "hand", "nose", "thumb", "tooth"}},
    {"toys", "Find a toy.", {"ball", "block", "doll", "drum"}},
};
// clang-format on

constexpr float kCardScale = 2.0f;
constexpr float kPictureFit = 1.35f;  // the picture's longer side on the card's face
// Ties two places together: the card image is registered under this name, and Card hands the same
// name to each card as the image to use.
constexpr const char* kCardImageTemplate = "CategoryCardImage";

platform::GameObject* BuildCardImage(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kCardImageTemplate, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = Vector2(1.3f, 1.3f);
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    auto* tile = root->AddComponent<GameTileSet>();
    tile->activeSprite = kit::PictureChild(root->transform(), "Picture", "", {}, 1.0f, 3);
    tile->pictureFit = kPictureFit;
    // Searched for after the particles template has been added below root; earlier there would be
    // nothing to find.
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

// Gives null if the card template is missing or has no FlippableTile. Callers then leave the card
// out, and GameInitCo deals with the shorter list.
FlippableTile* Card(platform::Transform* parent, const std::string& name, Vector3 at) {
    platform::GameObject* go = platform::Templates::Instantiate(FlippableTile::kCardTemplate, parent);
    if (!go) return nullptr;
    go->name = name;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(Vector3(kCardScale, kCardScale, 1.0f));
    auto* card = go->GetComponent<FlippableTile>();
    if (card) card->prefabGameTileImage = kCardImageTemplate;
    return card;
}

platform::GameObject* BuildCategoryGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("CategoryGame", parent);
    auto* game = root->AddComponent<CategoryGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::CLASSIFICATION;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* c = content->transform();
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c))
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();

    platform::GameObject* managerObject = platform::GameObject::Create("Categories", root->transform());
    auto* manager = managerObject->AddComponent<CategoryManager>();
    game->categoryManager = manager;
    // Two passes are needed: a category can be linked to the others only when all of them exist.
    // With six rows each one gets five wrong-answer categories and never itself.
    std::vector<Category*> made;
    for (const CategoryRow& row : kCategories) {
        auto* category =
            platform::GameObject::Create(std::string("Category_") + row.name, managerObject->transform())
                ->AddComponent<Category>();
        category->name = row.name;
        category->instruct = row.instruct;
        for (const char* word : row.words) category->imageKeys.push_back(std::string("card_") + word);
        category->sprHintKey = std::string("category_") + row.name;
        category->instructClipKey = std::string("v_inst_category_") + row.name;
        category->praiseClipKey = std::string("v_praise_category_") + row.name;
        manager->catagories.emplace_back(category);
        made.push_back(category);
    }
    for (Category* category : made) {
        for (Category* other : made) {
            if (other != category) category->wrongAnswerCats.emplace_back(other);
        }
    }

    // The cards live in the deck's space: the layouts and the deck position are in it.
    platform::GameObject* table = platform::GameObject::Create("Cards", c);
    // Shifts all cards together without touching the layouts: the slot (-3, 0) lies at (-2.5,
    // -0.5) in Content.
    table->transform()->SetLocalPosition(Vector3(0.5f, -0.5f, 0.0f));
    platform::Transform* t = table->transform();
    // Filled by the constructor, so it can be read as soon as the component is added. The intro
    // cards stand where a three-card deal will put the answer cards.
    const auto& three = game->tileLayouts[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 at(three[static_cast<size_t>(i)].x, three[static_cast<size_t>(i)].y, 0.0f);
        if (FlippableTile* card = Card(t, "IntroCard" + std::to_string(i), at))
            game->introTiles.emplace_back(card);
    }
    // Five is the most that GameInitCo asks for; at lower difficulty it drops the rest. They start
    // inactive on the deck until the reveal switches them on.
    for (int i = 0; i < 5; ++i) {
        if (FlippableTile* card = Card(t, "AnswerCard" + std::to_string(i), game->deckPos)) {
            game->gameTiles.emplace_back(card);
            card->gameObject()->SetActive(false);
        }
    }
    // In the middle, above the intro cards' row, until it flies to the thought bubble.
    if (FlippableTile* card = Card(t, "InstructionCard", Vector3(3.0f, 1.0f, -2.0f))) {
        game->instructTile = card;
        // Stays hidden while GameInitCo gives it its picture; the first reveal shows it once the
        // intro cards are put away.
        card->gameObject()->SetActive(false);
    }
    return root;
}

// These are set up during static initialisation, after kCategories, because objects in one source
// are initialised in the order they stand; the registrars should stay below the table.
const platform::TemplateRegistrar kCardImage(kCardImageTemplate, BuildCardImage);
const platform::TemplateRegistrar kGameTemplate("CATEGORY", BuildCategoryGame);

}  // namespace
