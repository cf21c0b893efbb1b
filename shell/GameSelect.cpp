// The topic screen.

#include "shell/GameSelect.h"

#include <algorithm>

#include "characters/MonkeyController.h"
#include "characters/ParticlesMonkeyTransition.h"
#include "core/DrennText.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitScreen.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/GameBg.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/MonkeyButton.h"
#include "shell/ShellTemplates.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using platform::SpriteMaskInteraction;

// Notebook i drops after 1.5 + i * 2.2 seconds: 1.5, 3.7 and 5.9, which leaves time for each title
// to be spoken before the next.
constexpr float kTitleFirstDelay = 1.5f;
constexpr float kTitleSpacing = 2.2f;
// A failed load counts as well; otherwise the notebook would never open.
constexpr int kLoadsToOpen = 2;  // the character and the background

using kit::Hub;
using kit::PlaySound;

void SetSorting(platform::Renderer* r, SpriteMaskInteraction mask, const char* layer, int order) {
    r->maskInteraction = mask;
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
}

template <class T>
void ForEachLive(const std::vector<platform::Ref<T>>& list, const std::function<void(T*)>& fn) {
    // The referenced objects may have been destroyed since they were listed, so empty references
    // are passed over.
    for (const auto& ref : list)
        if (T* item = ref.get()) fn(item);
}

}  // namespace

// ---- creation and start ----

void GameSelect::Awake() {
    BaseGame::Awake();
    if (GameManager* hub = Hub()) hub->RefreshContentScale();
}

void GameSelect::Start() {
    // Replaces the base start: the topic screen has no game-init step and no simple back button.
    if (homeButton) homeButton->SetActive(false);
    if (platform::Camera* camera = platform::Camera::main()) {
        if (auto* raycaster = camera->GetComponent<platform::Physics2DRaycaster>())
            raycaster->SetEnabled(true);
    }
    if (MusicManager* music = kit::Existing<MusicManager>()) {
        music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    }
    GameManager* hub = Hub();
    if (hub) hub->backTarget = "SceneSplash";
    if (prompt) {
        const float top = kit::ViewportToWorld({1.0f, 1.0f}).y;
        prompt->transform()->SetPosition({0.0f, top - 1.0f, 0.0f});
    }
    if (hub) monkeyStartPos = hub->monkeyStartPos;
    // These lists remember which sprites were re-sorted for the notebook, so that
    // RestoreSortedSprites can put each group on its final layer.
    bgSprites.clear();
    overlaySprites.clear();
    watercolorSprites.clear();
    normalSprites.clear();
    maskedSprites.clear();
    particles.clear();
    if (hub) hub->HideBackButton();
    StartSelect();
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Both subscriptions are dropped again in FinishTransition, or in ClearEventListeners when
        // the screen is left earlier.
        events->MonkeyButtonClicked.Subscribe(this, &GameSelect::HandleMonkeyButton);
        events->TopicTransitionComplete.Subscribe(this, &GameSelect::FinishTransition);
    }
    // Input stays off until DropInComplete has been counted three times.
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(false, gameObject(), false);
    // The flag lives on the hub, so it outlasts this screen; GameStart sets it on the first visit.
    if (ctaText) ctaText->text = (hub && hub->playStarted) ? kNextQuestion : kFirstQuestion;
}

void GameSelect::StartSelect() {
    activeButtons = {};
    GameManager* hub = Hub();
    const Cat active = hub ? hub->GetActiveCategory() : Cat::NONE;
    size_t slot = 0;
    for (const auto& entry : noteBookPrefabs.list) {
        // The active topic is not offered again. With three topics listed and one active, two
        // notebooks are made and one slot stays empty; the shuffle below can put that gap
        // anywhere, so every loop over the slots has to test for it.
        if (entry.Key == active || slot >= activeButtons.size()) continue;
        platform::GameObject* book = platform::Templates::Instantiate(entry.Value, transform());
        MonkeyButton* button = book ? book->GetComponent<MonkeyButton>() : nullptr;
        if (!button) {
            platform::Log::Error("Notebook template " + entry.Value + " gave no MonkeyButton");
            if (book) platform::Destroy(book);
            continue;
        }
        const platform::Vector3 p = book->transform()->localPosition();
        // Parked far below the screen until GameStart drops it in or places it; only the depth of
        // the template is kept.
        book->transform()->SetLocalPosition({0.0f, -100.0f, p.z});
        activeButtons[slot++] = button;
    }
    // Which topic gets which place (left, middle, right) changes on every visit.
    RandomUtil::ShuffleArray(activeButtons);
}

void GameSelect::GameStart() {
    BaseGame::GameStart();
    GameManager* hub = Hub();
    if (hub) hub->HideBackButton();
    if (MusicManager* music = kit::Existing<MusicManager>())
        music->setMusicVolume(MusicManager::MUSIC_VOL_BED);
    auto onDropped = platform::BoundTo(this, &GameSelect::DropInComplete);

    // On a return visit the notebooks are already in place and no titles are made. DropInComplete
    // is called here once per slot, empty ones included, so the count still reaches three and
    // input comes on at once.
    if (hub && hub->playStarted) {
        PlaySound("v_whatnext_1", 1.0f);
        PreloadTopics();
        for (int i = 0; i < 3; ++i) {
            if (MonkeyButton* button = activeButtons[static_cast<size_t>(i)].get())
                button->StartAlreadyDropped(i);
            DropInComplete();
        }
        return;
    }
    PlaySound("v_inst_where_do_you_want_start", 1.0f);
    if (hub) hub->playStarted = true;
    for (int i = 0; i < 3; ++i) {
        MonkeyButton* button = activeButtons[static_cast<size_t>(i)].get();
        if (!button) {
            DropInComplete();  // a notebook that could not be made must not keep input off for good
            continue;
        }
        const float dly = static_cast<float>(i) * kTitleSpacing + kTitleFirstDelay;
        platform::GameObject* title =
            bookUnderTextPrefab.empty() ? nullptr
                                        : platform::Templates::Instantiate(bookUnderTextPrefab, transform());
        // The notebook gets its title before it drops in; this may be null when there is no title
        // template or it could not be made.
        button->text = title;
        // DropIn also returns the notebook's horizontal place, which the title below it shares.
        const float x = button->DropIn(i, dly, onDropped);
        const Cat topic = button->category;
        if (title) {
            title->transform()->SetLocalPosition({x, MonkeyButton::LayoutConfig(i).targetYPos, 1.0f});
            if (auto* drenn = title->GetComponent<DrennText>()) {
                auto it = Constants::SELECTTEXT().find(topic);
                drenn->SetText(it != Constants::SELECTTEXT().end() ? it->second : std::string());
                drenn->ShowMessage(topic, dly);
            }
        }
        // The topic's name and the pop start 0.1 seconds after the notebook's own delay, at 1.6,
        // 3.8 and 6.0 seconds.
        if (SoundManager* sound = kit::Existing<SoundManager>())
            sound->PlayMonkeyCategory(topic, true, dly + 0.1f);
        PlaySound("special_pop_2", 0.9f, dly + 0.1f);
    }
    PreloadTopics();
}

void GameSelect::PreloadTopics() {
    // After the question and the titles' sounds are asked for, so they are not queued behind the pictures.
    shelltemplates::PreloadOpeningSounds(openingSounds);
    for (auto& ref : activeButtons) {
        // Indexing creates the topic's entry, and the entry keeps the preloaded items until it is
        // erased or the map is cleared.
        if (MonkeyButton* button = ref.get())
            shelltemplates::PreloadTopicOpening(button->category, topicPreloads[button->category]);
    }
}

void GameSelect::PreloadFirstGame() {
    // The run is built by now: its first game's pictures decode while the notebook opens, before the
    // game is made.
    GameManager* hub = Hub();
    GameQueue* queue = hub ? hub->GetGameQueue() : nullptr;
    if (!queue) return;
    // Looks ahead from the run's next position without calling GetNextGame, so the run does not
    // advance. The lower bound of 0 matters because a negative position would turn into a huge
    // unsigned index.
    for (size_t i = static_cast<size_t>(std::max(0, queue->currentGameInSeq)); i < queue->currentGames.size();
         ++i) {
        const std::string key = GameController::GameTemplateKey(queue->currentGames[i]);
        if (!platform::Templates::Has(key)) continue;  // the controller passes over it as well
        firstGamePictures.PicturesOfBuild(key);
        return;
    }
}

// Gives 0 for a topic that was never preloaded or whose entry has been dropped.
int GameSelect::PreloadedFor(Cat category) const {
    auto it = topicPreloads.find(category);
    return it == topicPreloads.end() ? 0 : it->second.held();
}

void GameSelect::SetAllClickable(bool clickable) {
    for (auto& ref : activeButtons)
        if (MonkeyButton* button = ref.get()) button->isClickable = clickable;
}

void GameSelect::DropInComplete() {
    droppedCount += 1;
    // Acts on exactly the third call. HandleIdle passes this same function as its bounce callback,
    // so later calls raise the count to 4, 5 and so on and must change nothing.
    if (droppedCount != 3) return;
    if (homeButton) homeButton->SetActive(true);
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(true, gameObject(), false);
    checkForIdle = true;
    SetAllClickable(true);
}

void GameSelect::HandleIdle() {
    platform::Log::Info("Idle Detected, Unhandled by " + gameObject()->ToString());
    for (int i = 0; i < 3; ++i) {
        if (MonkeyButton* button = activeButtons[static_cast<size_t>(i)].get()) {
            // The bounces are staggered by slot: 0, 0.25 and 0.5 seconds.
            button->DoBounceInPlace(static_cast<float>(i) * 0.25f,
                                    platform::BoundTo(this, &GameSelect::DropInComplete));
        }
    }
    ResetIdleTime();
}

// ---- a notebook is tapped ----

std::shared_ptr<platform::Sprite> GameSelect::PaperSpriteFor(Cat category) const {
    return category == Cat::MISC ? texturePaperSprite : standardPaperSprite;
}

void GameSelect::CopyPaperInto(MonkeyButton* button, Cat category) {
    GameManager* hub = Hub();
    // Without a paper template or a masked group the notebook simply opens without paper inside.
    if (!hub || hub->paperBG.empty() || !button->maskedGroup) return;
    platform::GameObject* paper = platform::Templates::Instantiate(hub->paperBG, button->maskedGroup.get());
    if (!paper) return;
    auto* renderer = paper->GetComponent<platform::SpriteRenderer>();
    if (!renderer) return;
    // Order 0 puts the paper under the background pieces at 1 and the character at 2, all clipped
    // by the notebook's mask.
    SetSorting(renderer, SpriteMaskInteraction::VisibleInsideMask, "Default", 0);
    paper->transform()->SetLocalScale({0.4f, 0.7f, 1.0f});
    // With no sprite loaded yet, the copy keeps the picture of its template.
    if (auto sprite = PaperSpriteFor(category)) renderer->sprite = sprite;
    renderer->color = Constants::categoryColors().Get(category);
}

void GameSelect::CopyOverlayInto(MonkeyButton* button, Cat category) {
    // An overlay must already exist, because the copy made here replaces it and the old one is
    // handed on for removal.
    if (!overlay || !button->maskedGroup) return;
    GameManager* hub = Hub();
    platform::GameObject* copy =
        overlayPrefab.empty() ? nullptr
                              : platform::Templates::Instantiate(overlayPrefab, button->maskedGroup.get());
    auto* renderer = copy ? copy->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) {
        // A copy without a renderer is thrown away before any member changes, so the current
        // overlay stays in use.
        if (copy) platform::Destroy(copy);
        return;
    }
    copy->SetActive(true);
    SetSorting(renderer, SpriteMaskInteraction::VisibleInsideMask, "Default", 0);
    renderer->sprite =
        (hub && hub->overlayTile.ContainsKey(category)) ? hub->overlayTile.Get(category) : nullptr;
    if (hub && hub->overlayTilePositions.ContainsKey(category)) {
        const platform::Vector2 p = hub->overlayTilePositions.Get(category);
        copy->transform()->SetLocalPosition({p.x, p.y, copy->transform()->localPosition().z});
    }
    if (hub && hub->overlayTileScales.ContainsKey(category)) {
        const platform::Vector2 s = hub->overlayTileScales.Get(category);
        // The tile lies inside the small notebook scene, so the topic's scale is multiplied by the
        // same miniature factor that the character and background get.
        copy->transform()->SetLocalScale({s.x * kMiniatureScale, s.y * kMiniatureScale, 1.0f});
    }
    // The old overlay is recorded before the pointer moves to the copy. FinishTransition hides the
    // old one and brings the copy onto the screen.
    oldOverlay = overlay->gameObject();
    overlay = renderer;
}

void GameSelect::HandleMonkeyButton(Cat category, MonkeyButton* button) {
    platform::Log::Info("HANDLE BUTTON CALLED");
    // The first tap makes all notebooks unclickable, so a second tap ends here; otherwise its
    // loads would be added to the same counter.
    if (!button || !button->isClickable) return;
    ResetIdleTime();
    checkForIdle = false;
    SetAllClickable(false);
    openingCategory = category;
    // The chosen topic's preloads stay for the opening; those of the other topics are released
    // now.
    std::erase_if(topicPreloads, [category](const auto& entry) { return entry.first != category; });
    GameManager* hub = Hub();
    if (hub) hub->SetActiveCategory(category);
    // Has to follow SetActiveCategory, because it reads the chosen topic's run from the hub's
    // queue.
    PreloadFirstGame();

    if (prompt) {
        if (auto* text = prompt->GetComponentInChildren<platform::TextMesh>()) {
            platform::DOFade(text, 0.0f, 0.25f).SetDelay(0.5f);
        }
    }
    platform::Transform* book = button->transform();
    // Moves the notebook out from under this screen, so from here on it has to be destroyed by
    // itself, which FinishTransition does.
    book->SetParent(transform()->parent(), true);
    const platform::Vector3 p = book->localPosition();
    book->SetLocalPosition({p.x, p.y, -2.0f});

    CopyPaperInto(button, category);
    // Read before the new character is requested, so it is the one still on screen. It jumps away
    // in StartDoOpen and is destroyed in FinishTransition.
    previousMonkey = hub ? hub->activeMonkey : nullptr;
    CopyOverlayInto(button, category);

    // The loads may end after the notebook is gone, so the callbacks carry a reference that can be
    // tested instead of a bare pointer.
    platform::Ref<MonkeyButton> buttonRef(button);
    platform::Transform* group = button->maskedGroup ? button->maskedGroup.get() : button->transform();
    const std::string characterKey =
        (hub && hub->monkeyPrefabs.ContainsKey(category)) ? hub->monkeyPrefabs.Get(category) : std::string();
    const std::string bgKey =
        (hub && hub->gameBgs.ContainsKey(category)) ? hub->gameBgs.Get(category) : std::string();
    if (characterKey.empty()) {
        platform::Log::Error("No character template for " + ::ToString(category));
        // A missing key takes the same path as a failed load, so it still adds to the count that
        // opens the notebook.
        OnCharacterLoaded(nullptr, buttonRef);
    } else {
        platform::Templates::InstantiateAsync(
            characterKey, group, platform::BoundTo(this, [this, buttonRef](platform::GameObject* go) {
                OnCharacterLoaded(go, buttonRef);
            }));
    }
    if (bgKey.empty()) {
        platform::Log::Error("No background template for " + ::ToString(category));
        OnBackgroundObjectLoaded(nullptr, buttonRef);
    } else {
        // Started without waiting for the character, so the two loads may finish in either order;
        // CountLoad acts on whichever comes last.
        platform::Templates::InstantiateAsync(
            bgKey, group, platform::BoundTo(this, [this, buttonRef](platform::GameObject* go) {
                OnBackgroundObjectLoaded(go, buttonRef);
            }));
    }
}

void GameSelect::OnCharacterLoaded(platform::GameObject* character, platform::Ref<MonkeyButton> button) {
    auto* monkey = character ? character->GetComponent<MonkeyController>() : nullptr;
    if (!monkey) {
        // The notebook still opens: the run goes on without a character on screen.
        platform::Log::Error("The character of " + ::ToString(openingCategory) + " could not be made");
    } else {
        monkeyAnimator = monkey;
        character->transform()->SetPosition(monkeyStartPos);
        character->transform()->SetLocalScale({kMiniatureScale, kMiniatureScale, 1.0f});
        for (platform::SpriteRenderer* sprite :
             character->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            // Order 2 keeps the character above the paper at 0 and the ordinary background pieces
            // at 1.
            SetSorting(sprite, SpriteMaskInteraction::VisibleInsideMask, "Default", 2);
            normalSprites.emplace_back(sprite);
        }
    }
    CountLoad(button);
}

void GameSelect::OnBackgroundObjectLoaded(platform::GameObject* bg, platform::Ref<MonkeyButton> button) {
    GameBg* drawn = bg ? bg->GetComponent<GameBg>() : nullptr;
    if (!drawn) {
        // A background without its loader would keep the notebook shut for good.
        platform::Log::Error("The background of " + ::ToString(openingCategory) + " could not be made");
        if (bg) platform::Destroy(bg);
        CountLoad(button);
        return;
    }
    activeWatercolorObject = bg;
    // Hidden until its pictures are in and re-sorted; OnBackgroundLoaded shows it again.
    bg->SetActive(false);
    bg->transform()->SetLocalRotation(platform::Quaternion());
    // The background is not counted here but in the callback, so the notebook waits for the
    // pictures and not just for the object.
    drawn->SetBGs(nullptr, platform::BoundTo(this, [this, button] { OnBackgroundLoaded(button); }), false,
                  bgInSequence);
}

void GameSelect::OnBackgroundLoaded(platform::Ref<MonkeyButton> button) {
    platform::GameObject* bg = activeWatercolorObject.get();
    // If the background was destroyed while its pictures loaded, the load is still counted so that
    // the opening can go on.
    if (!bg) {
        CountLoad(button);
        return;
    }
    bg->transform()->SetLocalScale({kMiniatureScale, kMiniatureScale, 1.0f});
    bg->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    bg->transform()->SetLocalRotation(platform::Quaternion());
    for (platform::SpriteRenderer* sprite : bg->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        // Pieces that already depend on a mask of their own are switched off rather than
        // re-sorted. Their layer and mask settings stay intact, and RestoreSortedSprites only has
        // to switch them on.
        if (sprite->maskInteraction == SpriteMaskInteraction::VisibleInsideMask &&
            sprite->sortingLayerName() == "BGLayer") {
            maskedSprites.emplace_back(sprite);
            sprite->gameObject()->SetActive(false);
            continue;
        }
        platform::Vector3 p = sprite->transform()->localPosition();
        sprite->transform()->SetLocalPosition({p.x, p.y, 0.0f});
        // Layer and order decide the group, so both must be read before SetSorting overwrites
        // them. A piece on another layer with order 2 is an overlay piece and keeps order 2;
        // watercolour and plain pieces both go to 1.
        const bool watercolor = sprite->sortingLayerName() == "BGWatercolor";
        const bool overlayPiece = !watercolor && sprite->sortingOrder == 2;
        SetSorting(sprite, SpriteMaskInteraction::VisibleInsideMask, "Default", overlayPiece ? 2 : 1);
        if (watercolor)
            watercolorSprites.emplace_back(sprite);
        else if (overlayPiece)
            overlaySprites.emplace_back(sprite);
        else
            bgSprites.emplace_back(sprite);
    }
    for (platform::ParticleSystem* system : bg->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        SetSorting(system, SpriteMaskInteraction::VisibleInsideMask, "Default", 1);
        particles.emplace_back(system);
    }
    // Shown before the load is counted, because that count may open the notebook straight away.
    bg->SetActive(true);
    CountLoad(button);
}

void GameSelect::CountLoad(platform::Ref<MonkeyButton> button) {
    loadsComplete += 1;
    // Opens on exactly the second load. If the notebook has gone in the meantime, nothing opens.
    if (loadsComplete == kLoadsToOpen && button) StartDoOpen(button.get());
}

void GameSelect::StartDoOpen(MonkeyButton* button) {
    if (homeButton) homeButton->SetActive(false);
    GameManager* hub = Hub();
    // Start set the splash scene as the back target; once a topic is opening, back leads to the
    // game scene instead.
    if (hub) hub->backTarget = "SceneGame";
    if (MonkeyController* previous = previousMonkey.get()) {
        // Put under this screen for its exit jump, while the new character waits inside the
        // notebook.
        previous->transform()->SetParent(transform(), true);
        previous->DoJump(0);
    }
    if (activeBG) activeBG->transform()->SetParent(transform(), true);
    // The other notebooks would draw over the opening one's inside; they go with the screen anyway.
    for (auto& ref : activeButtons) {
        if (MonkeyButton* other = ref.get(); other && other != button) other->gameObject()->SetActive(false);
    }
    // The character is null when it could not be made, and the notebook is opened all the same.
    button->DoOpen(monkeyAnimator.get(), openDelayOffset, nullptr);
}

// ---- the notebook has opened ----

void GameSelect::RestoreSortedSprites() {
    // Takes everything off the notebook's mask. On BGLayer the order from back to front becomes
    // watercolour 0, plain pieces 1, overlay pieces 2, which separates the watercolour from the
    // plain pieces that shared order 1 in the notebook.
    ForEachLive<platform::SpriteRenderer>(
        maskedSprites, [](platform::SpriteRenderer* s) { s->gameObject()->SetActive(true); });
    ForEachLive<platform::SpriteRenderer>(normalSprites, [](platform::SpriteRenderer* s) {
        SetSorting(s, SpriteMaskInteraction::None, "Default", 0);
    });
    ForEachLive<platform::SpriteRenderer>(bgSprites, [](platform::SpriteRenderer* s) {
        SetSorting(s, SpriteMaskInteraction::None, "BGLayer", 1);
    });
    ForEachLive<platform::SpriteRenderer>(overlaySprites, [](platform::SpriteRenderer* s) {
        SetSorting(s, SpriteMaskInteraction::None, "BGLayer", 2);
    });
    ForEachLive<platform::SpriteRenderer>(watercolorSprites, [](platform::SpriteRenderer* s) {
        // These came from BGWatercolor but do not return there; they join BGLayer as its lowest
        // order.
        SetSorting(s, SpriteMaskInteraction::None, "BGLayer", 0);
    });
    ForEachLive<platform::ParticleSystem>(particles, [](platform::ParticleSystem* s) {
        SetSorting(s, SpriteMaskInteraction::None, "BGLayer", 0);
    });
}

void GameSelect::FinishTransition() {
    // Lets the hand-over run once only; a repeated event would destroy the new background and
    // start the first game twice.
    if (opened) return;
    opened = true;
    const Cat category = openingCategory;
    if (destroyBG) platform::Destroy(destroyBG.get());
    // The screen's own paper takes the colour and picture already seen on the copy in the
    // notebook, so the change does not show when the notebook goes.
    if (platform::SpriteRenderer* paper = currWatercolorBG.get()) {
        paper->color = Constants::categoryColors().Get(category);
        if (auto sprite = PaperSpriteFor(category)) paper->sprite = sprite;
    }
    if (platform::GameObject* old = oldOverlay.get()) {
        old->SetActive(false);
        platform::Destroy(old, 10.0f);
    }
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->MonkeyButtonClicked.Unsubscribe(this, &GameSelect::HandleMonkeyButton);
        events->TopicTransitionComplete.Unsubscribe(this, &GameSelect::FinishTransition);
    }
    if (MonkeyController* previous = previousMonkey.get()) platform::Destroy(previous->gameObject());
    // Must come before activeBG is pointed at the new background, or the new one would be
    // destroyed instead of the old.
    if (activeBG) platform::Destroy(activeBG.get());
    topicPreloads.clear();  // the character and the background on screen hold their own pictures now

    activeBG = activeWatercolorObject;
    if (platform::GameObject* bg = activeBG.get()) {
        platform::Transform* t = bg->transform();
        // The background, the overlay and the character are all moved out of the notebook before
        // it is destroyed further down; anything left inside goes with it.
        t->SetParent(transform(), true);
        platform::DOLocalMove(t, {0.0f, 0.0f, 0.0f}, 0.1f);
        platform::DOLocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.1f);
        // Grows from the miniature scale to full size in 0.1 seconds, while position and rotation
        // settle to zero.
        platform::DOScale(t, {1.0f, 1.0f, 1.0f}, 0.1f);
    }
    if (platform::SpriteRenderer* tile = overlay.get()) {
        tile->transform()->SetParent(transform(), true);
        SetSorting(tile, SpriteMaskInteraction::None, "BGLayer", 0);
    }
    RestoreSortedSprites();

    if (MonkeyController* monkey = monkeyAnimator.get()) {
        platform::Transform* t = monkey->transform();
        // Goes under the screen's parent rather than the screen itself, so the character does not
        // depend on the topic screen staying alive.
        t->SetParent(transform()->parent(), true);
        const float top = kit::ViewportToWorld({1.0f, 1.0f}).y;
        // Waits 2 units above the top edge at its resting x: with the edge at 7.5 it sits at 9.5,
        // ready to drop in.
        t->SetPosition({monkeyStartPos.x, top + 2.0f, t->position().z});
        if (!monkeyTransitionEffectsPrefab.empty()) {
            if (platform::GameObject* fx =
                    platform::Templates::Instantiate(monkeyTransitionEffectsPrefab, t)) {
                fx->transform()->SetLocalPosition({-0.8f, -1.65f, 0.0f});
                activeTransitionEffect = fx->GetComponent<ParticlesMonkeyTransition>();
            }
        }
    }
    for (auto& ref : activeButtons) {
        if (MonkeyButton* button = ref.get()) platform::Destroy(button->gameObject());
    }
    // On the next frame, so the notebooks are gone when the first game is brought on screen.
    StartRoutine(StartNextGameCo());
}

platform::Routine GameSelect::StartNextGameCo() {
    co_await platform::NextFrame();
    StartNextGame();
}

void GameSelect::StartNextGame() {
    // Sends this screen along as the one being left; GameController's HandleNextTopic takes such a
    // screen as its argument.
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerHandleNextTopic(gameObject());
}

// ---- leaving ----

void GameSelect::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    // Needed here as well, because the screen can be left before FinishTransition has dropped
    // these subscriptions.
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->MonkeyButtonClicked.Unsubscribe(this, &GameSelect::HandleMonkeyButton);
        events->TopicTransitionComplete.Unsubscribe(this, &GameSelect::FinishTransition);
    }
}

void GameSelect::GoHome() {
    // Listeners go first, so that no event can start new work while routines and tweens are being
    // stopped; the scene change comes last.
    ClearEventListeners();
    if (GameManager* hub = Hub()) {
        if (GameController* controller = hub->activeController.get()) controller->CleanupEventListeners();
    }
    StopAllRoutines();
    platform::Tweens::KillAll(false);
    for (auto& ref : activeButtons) {
        // The notebooks run routines of their own, which stopping this component's routines does
        // not reach.
        if (MonkeyButton* button = ref.get()) button->StopAllRoutines();
    }
    if (homeButton) homeButton->SetActive(false);
    platform::SceneManager::LoadScene("SceneSplash");
}

void GameSelectHomeButton::OnPointerClick(platform::ui::PointerEventData& /*eventData*/) {
    InputManager* input = kit::Existing<InputManager>();
    // Ignores taps while input is off, such as during the drop-in; with no input manager the
    // button still works.
    if (input && !input->IsEnabled()) return;
    if (GameSelect* select = screen.get()) select->GoHome();
}

// ---- the template ----

namespace {
constexpr float kOpenDelayOffset = 0.1f;
const platform::Vector3 kHomeButtonAt{-12.6f, 6.6f, 0.0f};
}  // namespace

platform::GameObject* BuildTopicScreen() {
    platform::GameObject* go = platform::GameObject::Create("GameSelect");
    auto* select = go->AddComponent<GameSelect>();
    // The order here does not fix the places on screen, since StartSelect shuffles the notebooks.
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        select->noteBookPrefabs.Add(topic, shelltemplates::NotebookKey(topic));
    }
    select->bookUnderTextPrefab = shelltemplates::kBookUnderText;
    select->monkeyTransitionEffectsPrefab = shelltemplates::kMonkeyTransitionEffects;
    select->overlayPrefab = shelltemplates::kOverlay;
    select->openDelayOffset = kOpenDelayOffset;

    platform::GameObject* prompt = platform::GameObject::Create("Prompt", go->transform());
    // Left at its default position here; Start moves it to 1 unit below the top of the view.
    select->prompt = prompt;
    select->ctaText = kit::TextChild(prompt->transform(), "Question", 11.0f, kit::kInk, {26.0f, 2.0f}, 20);

    platform::GameObject* home = platform::GameObject::Create("HomeButton", go->transform());
    home->transform()->SetLocalPosition(kHomeButtonAt);
    home->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
    auto* picture = home->AddComponent<platform::SpriteRenderer>();
    picture->sortingOrder = 20;
    kit::LoadPicture(picture, "button_home");
    // With the button's scale of 1.2 the touch area is 1.92 units on each side.
    home->AddComponent<platform::BoxCollider2D>()->size = {1.6f, 1.6f};
    home->AddComponent<GameSelectHomeButton>()->screen = select;
    select->homeButton = home;

    // The picture may arrive after the screen is gone, so the callback tests this reference before
    // writing to it.
    platform::Ref<GameSelect> ref(select);
    shelltemplates::LoadPicture(select, shelltemplates::kPaperPicture,
                                [ref](std::shared_ptr<platform::Sprite> s) {
                                    if (!ref) return;
                                    // One picture fills both fields, so PaperSpriteFor gives the
                                    // same paper for every topic and only the colour differs.
                                    ref->standardPaperSprite = s;
                                    ref->texturePaperSprite = s;
                                });
    return go;
}
