// The sticker book: opening, the pick row, the tray, placing and moving stickers, the full-page hint
// and the back-button hint. The page strip is in StickerBookStrip.cpp.

#include "shell/StickerBook.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationUtil.h"
#include "core/ArrayUtil.h"
#include "core/Constants.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/TutorialHand.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/SaveManager.h"
#include "shell/Sticker.h"
#include "shell/StickerBookNavButton.h"
#include "shell/StickerBookPage.h"
#include "shell/StickerDrag.h"
#include "shell/StickerOption.h"
#include "shell/StickerOptionDrag.h"
#include "shell/UserManager.h"

namespace {

// Anchored position where the chosen option pauses before ChosenStickerResolve moves it on to the
// tray.
const platform::Vector2 kChosenOptionStop{0.0f, -134.0f};

UserManager* Users() { return kit::Existing<UserManager>(); }
using kit::Hub;
using kit::PlaySound;
using kit::Sound;

void Save() {
    if (SaveManager* saver = kit::Existing<SaveManager>()) saver->DoSave();
}

// Without a game manager the book falls back to its own default limit.
int MaxStickersPerPage() {
    GameManager* hub = Hub();
    return hub ? hub->maxStickersPerPage : StickerBook::kDefaultMaxStickersPerPage;
}

// Matches by serial number, not by sticker id, because the same picture may lie on a page more
// than once.
bool HasRecord(const std::vector<StickerData>& page, int stickerNum) {
    return std::any_of(page.begin(), page.end(), [&](const StickerData& s) { return s.sNum == stickerNum; });
}

// Only y is driven: x is read afresh at each step, so a horizontal change made meanwhile by other
// code is kept.
platform::Tween AnchoredYTo(platform::ui::RectTransform* rect, float y, float duration) {
    platform::Ref<platform::ui::RectTransform> ref(rect);
    return platform::Tween::To<float>([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                      [ref](float v) {
                                          if (!ref) return;
                                          ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                                      },
                                      y, duration)
        .SetTarget(rect)
        .SetEase(platform::Ease::OutQuad);
}

// Drives both coordinates, unlike AnchoredYTo, so nothing else should move the rect until it ends.
platform::Tween AnchoredTo(platform::ui::RectTransform* rect, platform::Vector2 at, float duration) {
    platform::Ref<platform::ui::RectTransform> ref(rect);
    return platform::Tween::To<platform::Vector2>(
               [ref] { return ref ? ref->anchoredPosition() : platform::Vector2{}; },
               [ref](platform::Vector2 v) {
                   if (ref) ref->SetAnchoredPosition(v);
               },
               at, duration)
        .SetTarget(rect)
        .SetEase(platform::Ease::OutQuad);
}

}  // namespace

// ---- rules

std::vector<std::string> StickerBook::PickRowIds(const std::vector<std::string>& shuffled,
                                                 const std::string& lastAwarded, int count) {
    // Takes ids in shuffled order, leaving out the sticker awarded last. With a, b, c, d shuffled,
    // b awarded last and a count of 3, the row is a, c, d. The result is shorter than count when
    // the ids run out, so callers must check its size.
    std::vector<std::string> ids;
    for (const std::string& id : shuffled) {
        if (static_cast<int>(ids.size()) >= count) break;
        if (id == lastAwarded) continue;
        ids.push_back(id);
    }
    return ids;
}

// 1.234 becomes 123.4, then 123, then 1.23. An exact half such as 0.125 becomes 12.5, then 12,
// then 0.12, while 0.375 goes up to 0.38.
float StickerBook::RoundToHundredths(float v) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

// A sticker that already lies on this page does not count against itself. With a limit of 10 and
// 10 records, moving one of the ten leaves 9 and is allowed, while a newcomer meets 10 and is
// refused.
bool StickerBook::PageHasRoom(const std::vector<StickerData>& page, int maxPerPage,
                              std::optional<int> movingNum) {
    long count = static_cast<long>(page.size());
    if (movingNum && HasRecord(page, *movingNum)) --count;
    return count < maxPerPage;
}

// One above the highest order in use, so gaps are not filled: orders 1, 2 and 5 give 6, and an
// empty page gives 1. If the moving sticker is the one with order 5, it is skipped and the result
// is 3.
int StickerBook::NextStackOrder(const std::vector<StickerData>& page, std::optional<int> movingNum) {
    int top = 0;
    for (const StickerData& s : page)
        if (!movingNum || s.sNum != *movingNum) top = std::max(top, s.ord);
    return top + 1;
}

// With 5 pages, page 7 becomes 4 and page -1 becomes 0. The early return matters because
// std::clamp must not be given an upper bound below the lower one, which zero pages would produce.
int StickerBook::ClampPage(int page, int pageCount) {
    if (pageCount <= 0) return 0;
    return std::clamp(page, 0, pageCount - 1);
}

// Forward and backward differ only in sign, as the strip moves against the reading direction. The
// frame time is capped so that one long frame cannot throw the strip far past a page.
float StickerBook::ScrollStep(bool forward, float multiplier, float frameSeconds) {
    const float speed = (forward ? -kScrollSpeed : kScrollSpeed) * multiplier;
    return speed * std::clamp(frameSeconds, 0.0f, kMaxScrollFrame);
}

// Callers change the returned map in place, so it must be the player's stash itself. Without a
// user manager they get a shared map that is emptied on each call, so nothing written to it lasts.
std::map<std::string, int32_t>& StickerBook::OwnedStickers() {
    static std::map<std::string, int32_t> none;
    if (UserManager* users = Users()) return users->GetStickerStash();
    none.clear();
    return none;
}

// ---- creation

void StickerBook::Awake() {
    // Registered first, so code that looks the book up through the game manager can find it while
    // the rest is being built.
    if (GameManager* hub = Hub()) hub->activeBook = this;

    platform::Camera* camera = platform::Camera::main();
    // The orthographic size is half the visible height. With no camera the book assumes a height
    // of 10 and a 16:9 screen, which makes the width about 17.8.
    const float screenHeight = camera ? 2.0f * camera->orthographicSize : 10.0f;
    screenWidth = camera ? screenHeight * camera->aspect() : screenHeight * 16.0f / 9.0f;

    UserManager* users = Users();
    numPages = users ? users->GetStickerPageCount() : 0;
    // A player without pages gets the first ones here. The count is read back from the user
    // manager afterwards instead of being assumed.
    if (numPages == 0 && users) {
        for (int p = 0; p < kFirstPageCount; ++p) users->AddStickerPage(p);
        numPages = users->GetStickerPageCount();
        platform::Log::Info("NUM PAGES:" + std::to_string(numPages));
    }
    smallBook = numPages <= 3;

    // A book emptied in the grown-ups area may name a page that is gone: the nearest one opens.
    const bool hasPlayer = users && users->activeUser;
    const int lastMoved = hasPlayer ? users->activeUser->lastStickerMoved.sPg : 0;
    currentPage = ClampPage(lastMoved, numPages);
    // Without an active player startScreen keeps its default, while currentPage has already been
    // clamped to a usable number.
    if (hasPlayer) startScreen = currentPage;

    // Inside the closed book (the entrance makes the book under its masked group) the first page shows
    // only through the book's mask; a book of its own scene is drawn plainly from the start.
    const bool insideClosedBook = transform()->parent() != nullptr;
    const auto inside = insideClosedBook ? platform::SpriteMaskInteraction::VisibleInsideMask
                                         : platform::SpriteMaskInteraction::None;
    if (platform::Transform* container = activePageContainer.get()) {
        GameManager* hub = Hub();
        // The paper is optional: with no template name, or no template registered under it, the
        // page is built without one.
        if (hub && !hub->paperBG.empty() && platform::Templates::Has(hub->paperBG)) {
            platform::GameObject* paper = platform::Templates::Instantiate(hub->paperBG, container);
            if (paper) {
                paperBG = paper;
                const platform::Vector3 at = paper->transform()->localPosition();
                paper->transform()->SetLocalPosition({at.x, at.y, -1.0f});
                paper->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
                if (auto* r = paper->GetComponentInChildren<platform::SpriteRenderer>(true)) {
                    r->maskInteraction = inside;
                    r->SetSortingLayerName("Default");
                    r->sortingOrder = -1;
                    // In sliced mode the renderer's size sets the drawn area while the scale stays
                    // 1. On a screen of 17.8 by 10 the paper covers about 44 by 15, so its edges
                    // stay out of sight when the view moves.
                    r->drawMode = platform::SpriteDrawMode::Sliced;
                    r->size = {2.5f * screenWidth, 1.5f * screenHeight};
                    if (standardPaperSprite) r->sprite = standardPaperSprite;
                    r->color = bgColor;
                }
            }
        }
        if (auto* trigger = container->gameObject()->GetComponentInChildren<platform::BoxCollider2D>(true))
            trigger->size = {screenWidth, 1.2f * screenHeight};
        for (const auto& piece : initialBgSprites) {
            if (!piece) continue;
            piece->color.a = 1.0f;
            piece->maskInteraction = inside;
            piece->SetSortingLayerName("Default");
            piece->sortingOrder = 0;
        }
        // The page needs its number before its art is chosen. Being listed in loadedBookPages is
        // what lets TargetPageFor accept stickers dropped on it.
        if (auto* page = container->gameObject()->GetComponentInChildren<StickerBookPage>(true)) {
            page->book = this;
            page->pageNum = currentPage;
            ShowPageArt(*page);
            loadedBookPages[currentPage] = page;
        }
    }
    if (platform::BoxCollider2D* viewport = viewportCollider.get())
        viewport->size = {0.9f * screenWidth, 1.2f * screenHeight};
    if (platform::BoxCollider2D* tray = trayCollider.get()) {
        tray->size.x = screenWidth;
        // Puts the tray's centre half its own height above the bottom of the screen. With a screen
        // height of 10 and a tray 2 high, that is -5 + 1 = -4.
        const float halfHeight = 0.5f * screenHeight;
        tray->transform()->SetLocalPosition({0.0f, -halfHeight + 0.5f * tray->size.y, 0.0f});
    }
    // A book without a parent has no closed cover to be masked by, so it moves to the plain
    // background layer at once.
    if (!insideClosedBook) ChangeBGMask();

    // Listening starts before the opening routine, so no choice or drag made during the opening is
    // missed.
    SubscribeEvents();
    StartRoutine(ShowMainElements());
}

void StickerBook::Start() {
    // The entrance may have replaced the registration while it built the book.
    if (GameManager* hub = Hub()) hub->activeBook = this;
}

// The flag stops a second call from registering the handlers twice. It stays false when there is
// no event manager, so a later call can still succeed.
void StickerBook::SubscribeEvents() {
    EventManager* events = kit::Existing<EventManager>();
    if (!events || subscribed) return;
    events->HandleStickerChosen.Subscribe(this, &StickerBook::HandleStickerChosen);
    events->HandleStickerDragStarted.Subscribe(this, &StickerBook::HandleStickerDragStarted);
    events->DragStart.Subscribe(this, &StickerBook::HandleDragStart);
    events->DragRelease.Subscribe(this, &StickerBook::HandleDragRelease);
    subscribed = true;
}

void StickerBook::ClearEventListeners() {
    EventManager* events = kit::Existing<EventManager>();
    // Cleared even when the event manager is already gone, so the flag never claims handlers that
    // nobody holds.
    subscribed = false;
    if (!events) return;
    events->HandleStickerChosen.Unsubscribe(this, &StickerBook::HandleStickerChosen);
    events->HandleStickerDragStarted.Unsubscribe(this, &StickerBook::HandleStickerDragStarted);
    events->DragStart.Unsubscribe(this, &StickerBook::HandleDragStart);
    events->DragRelease.Unsubscribe(this, &StickerBook::HandleDragRelease);
}

void StickerBook::OnDestroy() {
    ClearEventListeners();
    // The camera outlives the book: world taps (the topic notebooks) must work again afterwards.
    if (platform::Component* raycaster = switchedOffRaycaster.get()) raycaster->SetEnabled(true);
    if (GameManager* hub = Hub()) {
        // Another book may have registered itself since; only this book's own registration is
        // cleared.
        if (hub->activeBook.get() == this) hub->activeBook = nullptr;
        hub->newStickerDragDisabled = false;
    }
}

// Takes paper and page pieces out of the cover's mask and onto the background layer. The orders -1
// and 0 keep the paper beneath the pieces, as they were inside the mask.
void StickerBook::ChangeBGMask() {
    if (platform::GameObject* paper = paperBG.get()) {
        paper->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* r = paper->GetComponentInChildren<platform::SpriteRenderer>(true)) {
            r->maskInteraction = platform::SpriteMaskInteraction::None;
            r->SetSortingLayerName("BGLayer");
            r->sortingOrder = -1;
        }
    }
    for (const auto& piece : initialBgSprites) {
        if (!piece) continue;
        piece->maskInteraction = platform::SpriteMaskInteraction::None;
        piece->SetSortingLayerName("BGLayer");
        piece->sortingOrder = 0;
    }
}

// ---- opening

platform::Routine StickerBook::ShowMainElements() {
    if (platform::Transform* strip = bookPages.get()) strip->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (platform::ui::RectTransform* tray = trayContainer.get()) {
        tray->gameObject()->SetActive(true);
        // The tray starts at its hidden height and is filled while out of sight; SlideTrayUp
        // brings it in later.
        tray->SetAnchoredPosition({tray->anchoredPosition().x, trayHiddenY});
    }
    // Shuffled once per opening; the pick row below is taken from the front of this list.
    shuffledStickerIds = ArrayUtil::Shuffle(Constants::STICKER_IDS());
    EnsureTray();
    co_await platform::Wait(0.8f);

    if (MusicManager* music = kit::Existing<MusicManager>())
        music->setMusicVolume(MusicManager::MUSIC_VOL_BED);
    co_await platform::Wait(0.2f);

    UserManager* users = Users();
    const bool hasPlayer = users && users->activeUser;
    if (platform::TextMesh* label = name.get())
        label->text = (hasPlayer ? users->activeUser->uName : "") + "'s";
    if (platform::GameObject* tag = nameTag.get()) {
        if (platform::Camera* camera = platform::Camera::main()) {
            // Viewport point (0, 1) is the upper left corner of the screen, so the tag follows the
            // screen's shape.
            const platform::Vector3 corner = camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
            tag->transform()->SetPosition({corner.x, corner.y, 1.0f});
        }
        AnimationUtil::FadeAllSprites(tag, 0.25f, 0.0f, 1.0f);
        AnimationUtil::FadeInAllTextMesh(tag, 0.25f);
    }
    if (platform::ui::Canvas* canvas = uiCanvas.get()) canvas->worldCamera = platform::Camera::main();
    if (platform::ui::CanvasGroup* group = uiCanvasGroup.get()) group->SetAlpha(1.0f);
    if (platform::Camera* camera = platform::Camera::main()) {
        // Remembered only if it was enabled, so OnDestroy turns back on just what the book turned
        // off and leaves alone a raycaster that was off already.
        if (auto* raycaster = camera->GetComponent<platform::Physics2DRaycaster>();
            raycaster && raycaster->enabled()) {
            raycaster->SetEnabled(false);
            switchedOffRaycaster = raycaster;
        }
    }

    GameManager* hub = Hub();
    if (hub && hub->newSticker) {
        // The award is used up here, so opening the book again does not offer a second pick.
        hub->newSticker = false;
        if (platform::GameObject* banner = pickBanner.get())
            AnimationUtil::PopIn(banner, 0.4f, 1.1f, 0.9f, 0.0f, 1.0f);
        PlaySound("v_inst_pick_a_sticker_2");
        PlaySound("positive_sparkle", 1.0f, 0.3f);
        const std::string lastAwarded = hasPlayer ? users->activeUser->lastStickerAwarded.sID : std::string();
        const std::vector<std::string> ids =
            PickRowIds(shuffledStickerIds, lastAwarded, static_cast<int>(stickerOptions.size()));
        for (size_t i = 0; i < stickerOptions.size() && i < ids.size(); ++i) {
            platform::GameObject* go = stickerOptions[i].get();
            StickerOption* option = go ? go->GetComponent<StickerOption>() : nullptr;
            if (!option) continue;
            option->book = this;
            // Untouchable until the whole row has had time to appear. A tap on a half-shown option
            // would start StickerChosen in the middle of the entrance.
            option->isTouchable = false;
            go->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
            // Options come in one after another: the one at index 2 waits the first delay plus two
            // staggers, counted from the arrival of its picture.
            const float delay = static_cast<float>(i) * kOptionStagger + kOptionFirstDelay;
            platform::Ref<platform::GameObject> ref(go);
            // The option stays at zero scale until its picture is there, so no blank option is
            // seen. The Ref covers an option destroyed before its picture arrives.
            option->LoadSticker(ids[i], [ref, delay](std::shared_ptr<platform::Sprite>) {
                platform::GameObject* target = ref.get();
                if (!target) return;
                PlaySound("bounceland", 1.0f, delay);
                AnimationUtil::PopIn(target, 0.4f, 1.1f, 0.9f, delay, 1.0f,
                                     [] { PlaySound("low_pop", 0.8f); });
            });
        }
        // One stagger longer than the delay of the last option, so that one has begun to appear
        // before the row can be tapped.
        co_await platform::Wait(static_cast<float>(stickerOptions.size()) * kOptionStagger +
                                kOptionFirstDelay);
        for (const auto& go : stickerOptions)
            if (StickerOption* option = go ? go->GetComponent<StickerOption>() : nullptr)
                option->isTouchable = true;
        // The stickers already on the page are only set up here. They are revealed in
        // ChosenStickerResolve, after the child has picked.
        FillFirstPage();
    } else {
        for (const auto& go : stickerOptions)
            if (go) go->SetActive(false);
        if (platform::GameObject* banner = pickBanner.get()) banner->SetActive(false);
        // This routine waits half a second before it reveals anything, which gives the call below
        // time to fill currentStickers. RevealPages would otherwise find no stickers to fade in.
        StartRoutine(NoStickerResolve());
        FillFirstPage();
    }
}

// Builds a sticker for each saved record of the current page and rebuilds the two lists that name
// them: currentStickers for the reveal and stickerReferences for stacking. Everything made here
// stays undraggable until RevealPages.
void StickerBook::FillFirstPage() {
    currentStickers.clear();
    UserManager* users = Users();
    const std::vector<StickerData> records =
        users ? users->GetStickerPage(currentPage) : std::vector<StickerData>{};
    std::vector<platform::Ref<Sticker>>& list = stickerReferences[currentPage];
    list.clear();
    prevPage = currentPage;
    // With nothing on the page to move, the idle count towards the back-button hint may start at
    // once.
    if (records.empty()) checkForIdle = true;
    platform::Transform* container = activePageContainer.get();
    for (size_t i = 0; i < records.size() && container; ++i) {
        const StickerData& rec = records[i];
        platform::GameObject* go = platform::Templates::Instantiate(stickerPrefab, container);
        Sticker* s = go ? go->GetComponent<Sticker>() : nullptr;
        if (!s) continue;
        currentStickers.push_back(s);
        if (auto* drag = go->GetComponent<StickerDrag>()) drag->allowDrag = false;
        // The picture may arrive after the sticker is gone, so the callback holds a Ref and not
        // the bare pointer.
        platform::Ref<Sticker> ref(s);
        s->SetupPlacedSticker(rec.sID, static_cast<int>(i),
                              {rec.sPP.x, rec.sPP.y, Sticker::StackDepth(rec.ord)},
                              [ref](std::shared_ptr<platform::Sprite>) {
                                  if (ref) ref->SetSpritesLayer(Sticker::kRestingLayer);
                              });
        // The serial number ties the sticker to its saved record; later moves, removals and
        // stacking look the record up by it.
        s->stickerNum = rec.sNum;
        s->previouslyPlaced = true;
        s->currentPage = rec.sPg;
        // Must follow SetupPlacedSticker, which lowers the sticker with the order it had before.
        // This sets draw order, depth and return position together.
        ApplyStackOrder(*s, rec.ord);
        list.push_back(s);
    }
    InitialLayout();
}

// Fades in page art and stickers and makes the stickers draggable. It works through
// loadedBookPages and currentStickers, so both have to be filled before it is called.
void StickerBook::RevealPages() {
    pagesRevealed = true;
    for (const auto& [number, page] : loadedBookPages)
        if (page) FadePageSprites(page->gameObject());
    for (const auto& ref : currentStickers) {
        Sticker* s = ref.get();
        if (!s) continue;
        s->FadeIn();
        if (auto* drag = s->GetComponent<StickerDrag>()) drag->allowDrag = true;
    }
}

void StickerBook::EnableInput() {
    // Uses the same object as the call in HandleStickerPageFull that shuts the gate, so the two
    // calls form a pair.
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(true, gameObject(), false);
}

// Second half of a pick: the option flies into the tray, the hidden entry takes its place, and the
// page is revealed. The landing step runs whether or not the flying option still exists, because
// the reveal of the page depends on it.
platform::Routine StickerBook::ChosenStickerResolve(platform::Ref<StickerOption> sticker, int newIdx) {
    co_await platform::Wait(0.5f);
    auto landing = platform::BoundTo(this, [this, sticker, newIdx] {
        // The hidden tray entry is shown in the same step that destroys the flying option, so the
        // child sees one sticker arriving and not two or none.
        auto showEntry = platform::BoundTo(this, [this, sticker, newIdx] {
            // The index was worked out when the sticker was chosen, and the tray list may have
            // changed since, so it is checked before use.
            if (newIdx >= 0 && newIdx < static_cast<int>(carouselTransforms.size())) {
                if (platform::Transform* entry = carouselTransforms[static_cast<size_t>(newIdx)].get())
                    if (auto* option = entry->gameObject()->GetComponent<StickerOption>())
                        option->SetVisible();
            }
            if (StickerOption* flying = sticker.get()) platform::Destroy(flying->gameObject());
        });
        if (StickerOption* flying = sticker.get()) {
            AnimationUtil::SmallBounce(flying->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, nullptr, showEntry);
        } else {
            showEntry();
        }
        RevealPages();
        for (const auto& ref : currentStickers) {
            Sticker* s = ref.get();
            if (!s) continue;
            const platform::Vector3 at = s->transform()->localPosition();
            // Each sticker starts 0.75 lower and rises to the height it had. The stored return
            // position is not touched, so the rise has no effect on where a refused drop goes back
            // to.
            s->transform()->SetLocalPosition({at.x, at.y - 0.75f, at.z});
            platform::DOLocalMoveY(s->transform(), at.y, 0.5f).SetEase(platform::Ease::OutQuad);
        }
        if (scrollAhead) {
            if (platform::Transform* strip = bookPages.get()) {
                // While the strip still travels back to zero, viewport checks stay off; they begin
                // when it has arrived. Without a scroll ahead the end of this routine turns them
                // on.
                platform::DOMoveX(strip, 0.0f, 1.0f)
                    .SetDelay(0.5f)
                    .SetEase(platform::Ease::OutQuad)
                    .OnComplete(platform::BoundTo(this, [this] { checkViewportCollisions = true; }));
            }
        }
        PlayVoice(RandomUtil::RandomFloatInRange(0.0f, 1.0f) > 0.5f ? "v_stickers_drag_to_place"
                                                                    : "v_stickers_drag_to_place_2");
        if (numPages >= 2) RevealArrows();
    });

    if (StickerOption* flying = sticker.get()) {
        platform::Transform* t = flying->transform();
        platform::DOScale(t, platform::Vector3{kChosenEntryScale, kChosenEntryScale, 1.0f}, 0.25f)
            .SetEase(platform::Ease::OutQuad);
        // Reparented before the slide, because the target height of 0 is measured within the new
        // container.
        if (platform::ui::RectTransform* container = stickerAnimatingContainer.get())
            t->SetParent(container, true);
        if (SoundManager* sound = Sound()) sound->PlayFastWooshIn(0.0f);
        if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(t)) {
            AnchoredYTo(rect, 0.0f, 0.25f).OnComplete(landing);
        } else {
            landing();
        }
    } else {
        landing();
    }
    // StickerChosen has already added the new sticker to the stash, so after a pick the tray
    // normally has something to show.
    if (!OwnedStickers().empty()) SlideTrayUp();

    // Together 0.6 seconds, longer than the 0.25 second slides above, so input opens on a tray
    // that has settled.
    co_await platform::Wait(0.35f);
    co_await platform::Wait(0.25f);
    if (!scrollAhead) checkViewportCollisions = true;
    // Whatever closed the input gate before the book (the end of the last game) opens it here, so the
    // child can move the stickers already on the page.
    EnableInput();
}

// The opening without an award. Half a second in, the page fades in and rises, arrows and tray
// follow, and input opens at the end.
platform::Routine StickerBook::NoStickerResolve() {
    co_await platform::Wait(0.5f);
    RevealPages();
    if (platform::Transform* container = activePageContainer.get()) {
        // The whole container rises here and not each sticker. The resting height is read before
        // the container is lowered, so the tween ends where the page stood.
        const platform::Vector3 at = container->localPosition();
        container->SetLocalPosition({at.x, -0.75f, at.z});
        platform::DOLocalMoveY(container, at.y, 0.5f).SetEase(platform::Ease::OutQuad);
    }
    // A single page has nowhere to scroll to, so the arrows are only placed and not revealed.
    if (numPages > 1) {
        RevealArrows();
    } else {
        SetArrowPositions();
    }
    // The tray shows the stash here too, so stickers can be placed without a new one.
    if (!OwnedStickers().empty()) SlideTrayUp();
    checkViewportCollisions = true;
    EnableInput();
}

// ---- the tray

StickerOption* StickerBook::MakeTrayEntry(const std::string& id, float scale) {
    platform::ui::RectTransform* row = carouselParent.get();
    platform::GameObject* go = platform::Templates::Instantiate(stickerOptionPrefab, row);
    StickerOption* option = go ? go->GetComponent<StickerOption>() : nullptr;
    if (!option) {
        platform::Log::Warning("Sticker tray entry could not be made from " + stickerOptionPrefab);
        if (go) platform::Destroy(go);
        return nullptr;
    }
    option->draggable = true;
    option->book = this;
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    option->LoadSticker(id);
    return option;
}

void StickerBook::EnsureTray() {
    // Both the opening routine and StickerChosen call this. The flag makes the later call do
    // nothing, so entries are not made twice.
    if (trayBuilt) return;
    trayBuilt = true;
    carouselTransforms.clear();
    placeableStickers.clear();
    for (const auto& [id, count] : OwnedStickers()) {
        // An id may remain in the stash with no copies left; it gets no entry.
        if (count <= 0) continue;
        if (StickerOption* entry = MakeTrayEntry(id, kTrayEntryScale)) {
            carouselTransforms.push_back(entry->transform());
            placeableStickers.push_back(entry);
        }
    }
    RefreshSnapItems(false, 0);
}

// Makes the on-screen row follow carouselTransforms: dead references are left out and the sibling
// order is set from the list. Call it after changing the list's order, or the snap positions and
// the drawn row would disagree.
void StickerBook::RefreshSnapItems(bool jump, int index) {
    std::vector<platform::Transform*> items;
    for (const auto& ref : carouselTransforms)
        if (platform::Transform* t = ref.get()) items.push_back(t);
    for (size_t i = 0; i < items.size(); ++i) items[i]->SetSiblingIndex(static_cast<int>(i));
    platform::ui::HorizontalScrollSnap* snap = Snap();
    if (!snap) return;
    snap->SetItems(items);
    // An index past the end goes to the last entry: with 4 entries, 4 becomes 3. An empty row is
    // not scrolled at all.
    if (jump && !items.empty())
        snap->GoToScreen(std::clamp(index, 0, static_cast<int>(items.size()) - 1), true);
}

platform::ui::HorizontalScrollSnap* StickerBook::Snap() const {
    platform::ui::RectTransform* row = carouselParent.get();
    return row ? row->gameObject()->GetComponentInParent<platform::ui::HorizontalScrollSnap>() : nullptr;
}

// trayShown also decides whether a drop can land in the tray, so it is set as the slide begins and
// not when it ends.
void StickerBook::SlideTrayUp() {
    trayShown = true;
    if (platform::ui::RectTransform* tray = trayContainer.get()) AnchoredYTo(tray, 0.0f, 0.25f);
}

// Takes a placed sticker back. One entry stands for all copies of an id, so a known id only raises
// its count, say from 2 to 3; an unknown one gets a new entry at the end of the row and is entered
// in the stash.
void StickerBook::AddStickerToCarousel(const std::string& stickerId) {
    auto& owned = OwnedStickers();
    if (auto it = owned.find(stickerId); it != owned.end()) {
        ++it->second;
    } else if (StickerOption* entry = MakeTrayEntry(stickerId, kTrayEntryScale)) {
        carouselTransforms.push_back(entry->transform());
        if (platform::ui::HorizontalScrollSnap* snap = Snap()) snap->AddChild(entry->gameObject());
        if (UserManager* users = Users()) users->AwardSticker(stickerId);
    }
    if (!trayShown) SlideTrayUp();
    Save();
}

// Uses up one copy after a sticker was placed. A count of 3 becomes 2 and the entry stays; the
// last copy removes the id from the stash and its entry from the row.
void StickerBook::RemoveStickerFromCarousel(const std::string& stickerID) {
    auto& owned = OwnedStickers();
    auto it = owned.find(stickerID);
    if (it == owned.end()) return;
    if (it->second <= 1) {
        // The entry leaves the list before its object shrinks away, so a refresh in the meantime
        // no longer counts it as an item.
        std::erase_if(carouselTransforms, [&](const platform::Ref<platform::Transform>& t) {
            if (!t) return true;
            auto* option = t->gameObject()->GetComponent<StickerOption>();
            return option && option->stickerID == stickerID;
        });
        owned.erase(it);
        StartRoutine(RemoveStickerCo(draggingStickerOption));
    } else {
        --it->second;
    }
    Save();
}

// Closes the gap in the row by narrowing the entry to nothing over 0.25 seconds, then destroys it.
// The entry is looked up again through its Ref on each frame, as it may vanish while the routine
// sleeps.
platform::Routine StickerBook::RemoveStickerCo(platform::Ref<StickerOption> toDestroy) {
    platform::ui::RectTransform* rect =
        toDestroy ? dynamic_cast<platform::ui::RectTransform*>(toDestroy->transform()) : nullptr;
    const float width = rect ? rect->sizeDelta().x : 0.0f;
    const float height = rect ? rect->sizeDelta().y : 0.0f;
    const double start = platform::Time::timeAsDouble();
    while (true) {
        // Capped at 1 so the width cannot turn negative on a late frame. An entry 200 wide is 100
        // wide after 0.125 seconds.
        const float t = std::min(1.0f, static_cast<float>(platform::Time::timeAsDouble() - start) / 0.25f);
        if (StickerOption* entry = toDestroy.get()) {
            if (auto* r = dynamic_cast<platform::ui::RectTransform*>(entry->transform())) {
                r->SetSizeDelta({width * (1.0f - t), height});
                // Off and on again, so the row lays itself out around the shrinking entry.
                entry->gameObject()->SetActive(false);
                entry->gameObject()->SetActive(true);
            }
        }
        if (t >= 1.0f) break;
        co_await platform::NextFrame();
    }
    if (StickerOption* entry = toDestroy.get()) platform::Destroy(entry->gameObject());
    // One more frame passes so the destroyed entry has left the row before the snap counts its
    // items.
    co_await platform::NextFrame();
    platform::ui::RectTransform* row = carouselParent.get();
    // The row's position is put back after the refresh, so the remaining entries do not jump under
    // the child's eyes.
    const platform::Vector2 keep = row ? row->anchoredPosition() : platform::Vector2{};
    if (platform::ui::HorizontalScrollSnap* snap = Snap()) snap->Refresh();
    if (row) row->SetAnchoredPosition(keep);
}

void StickerBook::ShowDraggingOption() {
    if (StickerOption* option = draggingStickerOption.get()) option->SetVisible();
}

// ---- choosing a sticker

void StickerBook::StickerChosen(StickerOption* sticker) {
    if (!sticker || chosen) return;
    // Only the first pick counts. The flag is never cleared in this method, so a second tap during
    // the animations is ignored.
    chosen = true;
    if (SoundManager* sound = Sound()) sound->PlayGenericClick();
    if (platform::GameObject* banner = pickBanner.get())
        AnimationUtil::ScaleOutBounce(banner, 0.25f, 1.1f, 0.0f);
    PlaySound("flower open", 1.0f, 0.2f);

    for (const auto& go : stickerOptions) {
        StickerOption* option = go ? go->GetComponent<StickerOption>() : nullptr;
        if (!option) continue;
        option->isTouchable = false;
        if (option == sticker) continue;
        if (auto* group = go->GetComponent<platform::ui::CanvasGroup>()) {
            // The option is destroyed only when its fade ends, and something else may have removed
            // it by then, hence the Ref.
            platform::Ref<platform::GameObject> ref(go);
            platform::DOFade(group, 0.0f, 0.25f).OnComplete([ref] {
                if (ref) platform::Destroy(ref.get());
            });
        } else {
            platform::Destroy(go.get());
        }
    }

    EnsureTray();
    const std::string id = sticker->stickerID;
    auto& owned = OwnedStickers();
    // The new sticker goes to the middle of the row: with 4 entries the index is 2, leaving two on
    // either side.
    int newIdx = static_cast<int>(carouselTransforms.size()) / 2;
    StickerOption* entry = nullptr;
    // The count is tested first because operator[] would add a missing id to the stash.
    if (owned.count(id) && owned[id] > 0) {
        auto it = std::find_if(carouselTransforms.begin(), carouselTransforms.end(), [&](const auto& t) {
            auto* option = t ? t->gameObject()->template GetComponent<StickerOption>() : nullptr;
            return option && option->stickerID == id;
        });
        if (it != carouselTransforms.end()) {
            entry = (*it)->gameObject()->GetComponent<StickerOption>();
            // An owned sticker keeps its entry but moves to the middle. It is taken out first and
            // the index worked out again from the shorter list: 5 entries become 4, and the index
            // is 2. The old index could lie off centre or past the end.
            carouselTransforms.erase(it);
        }
        newIdx = static_cast<int>(carouselTransforms.size()) / 2;
    }
    if (!entry) entry = MakeTrayEntry(id, kNewEntryScale);
    if (entry) {
        carouselTransforms.insert(carouselTransforms.begin() + newIdx, entry->transform());
        entry->transform()->SetLocalScale({kChosenEntryScale, kChosenEntryScale, 1.0f});
        // Its place in the row is held but unseen until the flying option lands there;
        // ChosenStickerResolve shows it.
        entry->SetHidden();
    }
    RefreshSnapItems(true, newIdx);

    // Adds the copy to the stash once the row has its entry. ChosenStickerResolve later checks
    // that the stash is not empty before it raises the tray.
    if (UserManager* users = Users()) users->AwardSticker(id);
    if (SoundManager* sound = Sound()) sound->PlayLittleSparkleIn(0.0f);

    platform::Ref<StickerOption> flying(sticker);
    auto arrive = platform::BoundTo(this, [this, flying, newIdx] {
        if (StickerOption* option = flying.get())
            AnimationUtil::SmallPop(option->gameObject(), 1.1f, 0.95f, 0.0f);
        PlaySound("hatthump");
        StartRoutine(ChosenStickerResolve(flying, newIdx));
    });
    // An option without a rect transform cannot be slid, so it counts as arrived at once and the
    // opening still goes on.
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(sticker->transform())) {
        AnchoredTo(rect, kChosenOptionStop, 0.5f).OnComplete(arrive);
    } else {
        arrive();
    }
}

// ---- pulling out and picking up

void StickerBook::StickerDragStart(StickerOption* sticker) {
    if (!sticker) return;
    if (SoundManager* sound = Sound()) sound->PlayDragPickUp();
    FadeOutArrows();
    // Kept for the release: the entry is either shown again by ShowDraggingOption or shrunk away
    // by RemoveStickerCo.
    draggingStickerOption = sticker;
    auto& owned = OwnedStickers();
    // When the last copy is pulled out the entry looks empty. With two or more copies it stays
    // visible, since others remain.
    if (auto it = owned.find(sticker->stickerID); it != owned.end() && it->second == 1) sticker->SetHidden();
    platform::DOScale(sticker->transform(), kTrayEntryScale, 0.15f).SetEase(platform::Ease::OutBack);

    // Made without a parent, because the page it will lie on is known only at the release;
    // StickToPage attaches it then.
    platform::GameObject* go = platform::Templates::Instantiate(stickerPrefab, nullptr);
    Sticker* s = go ? go->GetComponent<Sticker>() : nullptr;
    if (s) {
        s->LoadSticker(sticker->stickerID);
        // DragRelease goes by this flag: a new sticker that is refused is destroyed, while a
        // placed one travels back.
        s->previouslyPlaced = false;
        // Needed because Sticker's Awake turns the shadow's alpha to zero, and this sticker gets
        // no fade-in.
        s->SetVisible();
        // Drawn above the tray it comes out of; it is not lifted like a sticker taken from a page.
        s->SetSpritesLayer(Sticker::kLiftedLayer);
        if (auto* drag = go->GetComponent<StickerDrag>()) {
            drag->allowDrag = true;
            drag->SetDragging();
        }
    } else {
        platform::Log::Warning("Sticker could not be made from " + stickerPrefab);
        if (go) platform::Destroy(go);
    }
    // The tray entry shut the gate under its finger; it lets go of its own hold before the book opens
    // the gate, so the two do not cross. The new sticker was put in the drag while the gate was shut,
    // so its drag is recorded now: its release then clears its own record.
    if (auto* trayDrag = sticker->GetComponent<StickerOptionDrag>()) trayDrag->OpenInputGate();
    EnableInput();
    InputManager* input = kit::Existing<InputManager>();
    // Recorded only if no drag is active by now, so the same drag is not entered twice.
    if (s && input && !input->DragIsActive()) input->AddActiveDrag(go);
}

void StickerBook::DragStart(Draggable* dragging) {
    Sticker* s = dragging ? dragging->GetComponent<Sticker>() : nullptr;
    if (!s) return;
    if (SoundManager* sound = Sound()) sound->PlayDragPickUp();
    FadeOutArrows();
    // The idle count stops and restarts from zero, so the back-button hint cannot appear in the
    // middle of a drag.
    checkForIdle = false;
    currentTimeIdle = 0.0f;
    s->DragStarted();
}

// ---- releasing

StickerBookPage* StickerBook::TargetPageFor(const Sticker& s) const {
    const platform::BoxCollider2D* own = s.m_Collider.get();
    // The sticker's stored collider is set in its Awake; the lookup covers a sticker where that
    // reference is empty.
    if (!own) own = s.GetComponent<platform::BoxCollider2D>();
    if (!own) return nullptr;
    const platform::Vector3 at = s.transform()->position();
    StickerBookPage* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& [number, ref] : loadedBookPages) {
        StickerBookPage* page = ref.get();
        if (!page || !page->gameObject()->activeInHierarchy()) continue;
        auto* trigger = page->GetComponent<platform::BoxCollider2D>();
        if (!trigger || !trigger->enabled() || !page->gameObject()->CompareTag(StickerBookPage::kPageTag))
            continue;
        if (!platform::Physics2D::IsTouching(own, trigger)) continue;
        // Pages may overlap while the strip moves: the one under most of the sticker takes it.
        const platform::Vector3 c = trigger->bounds().center;
        // A sticker at x = 3 that touches pages centred at 0 and 5 on the same height is 3 and 2
        // away, so the second page takes it.
        const float d = platform::Vector2(at.x - c.x, at.y - c.y).Magnitude();
        if (!best || d < bestDistance) {
            best = page;
            bestDistance = d;
        }
    }
    return best;
}

// Tests the sticker's position and not its outline, so one that merely overlaps the tray's edge is
// not taken back. A tray that has not slid up accepts nothing.
bool StickerBook::TrayContains(const Sticker& s) const {
    const platform::BoxCollider2D* tray = trayCollider.get();
    if (!trayShown || !tray) return false;
    const platform::Vector3 at = s.transform()->position();
    return tray->BoundsContainPoint({at.x, at.y});
}

platform::Vector2 StickerBook::StickToPage(Sticker& s, platform::Transform* container) {
    // Attached first, so the local position read next is measured in the page's own container. The
    // world position is kept, and the sticker does not jump.
    if (container) s.transform()->SetParent(container, true);
    const platform::Vector3 local = s.transform()->localPosition();
    const platform::Vector2 rounded{RoundToHundredths(local.x), RoundToHundredths(local.y)};
    // Position on screen, return position and returned value are the same rounded numbers, so what
    // is saved matches what is shown. The depth of -5 is provisional; ApplyStackOrder sets the
    // real one.
    s.stuckPos = {rounded.x, rounded.y, -5.0f};
    s.transform()->SetLocalPosition(s.stuckPos);
    return rounded;
}

// Draw order, depth and the depth of the return position have to change together. Order 3 gives 3
// / -100 - 5 = -5.03. If the return position kept its old depth, a refused drop would bring the
// sticker back to the wrong layer of the stack.
void StickerBook::ApplyStackOrder(Sticker& s, int stackOrder) {
    s.SetOrderInLayer(stackOrder);
    const platform::Vector3 at = s.transform()->localPosition();
    const float z = Sticker::StackDepth(stackOrder);
    s.transform()->SetLocalPosition({at.x, at.y, z});
    s.stuckPos.z = z;
}

// Copies the saved orders onto the stickers shown, matched by serial number. A sticker without a
// record keeps the order it has.
void StickerBook::SyncDrawnOrders(int page) {
    UserManager* users = Users();
    auto it = stickerReferences.find(page);
    if (!users || it == stickerReferences.end()) return;
    const std::vector<StickerData>& records = users->GetStickerPage(page);
    for (const auto& ref : it->second) {
        Sticker* s = ref.get();
        if (!s) continue;
        auto rec = std::find_if(records.begin(), records.end(),
                                [&](const StickerData& d) { return d.sNum == s->stickerNum; });
        if (rec != records.end()) ApplyStackOrder(*s, rec->ord);
    }
}

// Puts a moved sticker on top of its page. It has to run while the sticker's currentPage still
// names the page it came from, since that finds the list to remove it from.
void StickerBook::UpdatePageStickers(int page, Sticker* updated, int prevOrder) {
    auto it = stickerReferences.find(page);
    if (!updated || it == stickerReferences.end()) return;
    std::vector<platform::Ref<Sticker>>& list = it->second;
    const bool wasHere =
        std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == updated; });
    if (wasHere) {
        for (const auto& ref : list) {
            Sticker* other = ref.get();
            // Closes the gap the sticker leaves: with orders 1, 2, 3, 4 and the second one moved,
            // 3 and 4 become 2 and 3, and the moved sticker takes 4 below.
            if (other && other != updated && other->order >= prevOrder)
                ApplyStackOrder(*other, other->order - 1);
        }
    } else {
        if (auto old = stickerReferences.find(updated->currentPage); old != stickerReferences.end())
            std::erase_if(old->second, [&](const auto& r) { return !r || r.get() == updated; });
        list.push_back(updated);
    }
    // The list already includes the moved sticker, so its length is the top position: joining a
    // page of three gives order 4.
    ApplyStackOrder(*updated, static_cast<int>(list.size()));
    // What is drawn follows what was saved, so a reload shows the very same stacking.
    SyncDrawnOrders(page);
}

// Call before destroying a sticker, so stacking and reveal no longer meet it. References that have
// already died are dropped along the way.
void StickerBook::ForgetSticker(Sticker* s) {
    for (auto& [number, list] : stickerReferences)
        std::erase_if(list, [&](const auto& r) { return !r || r.get() == s; });
    std::erase_if(currentStickers, [&](const auto& r) { return !r || r.get() == s; });
}

// Starts the way-out hint after the first sticker placed or moved in this book; later placements
// do not repeat it.
void StickerBook::OnFirstPlacement() {
    if (initialStickerPlaced) return;
    initialStickerPlaced = true;
    StartRoutine(DelayedExitTutorial(1.5f, true));
}

// Decides where a dropped sticker ends up, testing in a fixed order: tray, no page, then page with
// or without room. Each outcome must leave the saved records, the stash and the reference lists in
// agreement.
void StickerBook::DragRelease(Draggable* dragging) {
    Sticker* s = dragging ? dragging->GetComponent<Sticker>() : nullptr;
    if (!s) return;
    FadeInArrows();
    checkForIdle = true;
    SoundManager* sound = Sound();
    UserManager* users = Users();

    StickerBookPage* targetPage = TargetPageFor(*s);
    const int target = targetPage ? targetPage->pageNum : 0;
    platform::Transform* container = targetPage ? targetPage->transform()->parent() : nullptr;

    // Tested before the page because the tray lies over the lower part of it, and a drop there may
    // touch both.
    if (TrayContains(*s)) {
        if (sound) sound->PlayDragRelease();
        ShowDraggingOption();
        // A placed sticker gives up its page record and returns to the stash. A new one never left
        // the stash, so showing its tray entry again is enough.
        if (s->previouslyPlaced) {
            if (users) users->RemoveStickerFromPage(s->currentPage, s->stickerNum);
            AddStickerToCarousel(s->stickerID);
        }
        ForgetSticker(s);
        platform::Destroy(s->gameObject());
        return;
    }

    if (!targetPage) {
        // Between pages: a placed sticker goes back where it stood, a new one back into the tray.
        if (sound) sound->PlayDragRelease();
        if (s->previouslyPlaced) {
            s->SetSpritesLayer(Sticker::kRestingLayer);
            s->ReturnToInitialStuck();
        } else {
            ShowDraggingOption();
            platform::Destroy(s->gameObject());
        }
        return;
    }

    const std::vector<StickerData> records =
        users ? users->GetStickerPage(target) : std::vector<StickerData>{};
    // A move within the same page must not be refused because the page is full; the sticker's own
    // record is then left out of the count.
    const bool onTargetAlready = s->previouslyPlaced && s->currentPage == target;
    const bool room = PageHasRoom(records, MaxStickersPerPage(),
                                  onTargetAlready ? std::optional<int>(s->stickerNum) : std::nullopt);

    if (s->previouslyPlaced) {
        if (room && target != s->currentPage &&
            !(users && HasRecord(users->GetStickerPage(s->currentPage), s->stickerNum))) {
            // Its record is gone from the page it came from: a second record must not appear.
            platform::Log::Warning("Sticker " + std::to_string(s->stickerNum) + " has no record on page " +
                                   std::to_string(s->currentPage) + "; it goes back");
            if (sound) sound->PlayAnswerNegative(0.0f);
            s->SetSpritesLayer(Sticker::kRestingLayer);
            s->ReturnToInitialStuck();
            return;
        }
        if (room) {
            if (sound) sound->PlayDragRelease();
            s->ToggleUp(false, 0);
            // Read before the stacking changes it; both the saved update and the renumbering need
            // the order the sticker had.
            const int prevOrder = s->order;
            const platform::Vector2 at = StickToPage(*s, container);
            // The user manager is given target page and old page, so currentPage may be changed
            // only after this call and the next one.
            if (users)
                users->UpdateSticker(target, s->currentPage, s->stickerIndex, s->stickerID, s->stickerNum, at,
                                     prevOrder);
            UpdatePageStickers(target, s, prevOrder);
            s->currentPage = target;
            s->SetSpritesLayer(Sticker::kRestingLayer);
            OnFirstPlacement();
        } else {
            if (sound) sound->PlayAnswerNegative(0.0f);
            s->SetSpritesLayer(Sticker::kRestingLayer);
            // A full page sends the sticker back to where it stood; its record was not touched, so
            // there is nothing to undo.
            s->ReturnToInitialStuck();
            HandleStickerPageFull();
        }
    } else if (room) {
        if (sound) sound->PlayDragRelease();
        s->previouslyPlaced = true;
        s->ToggleUp(false, 0);
        const platform::Vector2 at = StickToPage(*s, container);
        // Worked out from the records taken before the sticker is added, so it lands one above the
        // current top.
        const int stackOrder = NextStackOrder(records);
        s->stickerIndex = users ? users->AddSticker(s->stickerID, at, target, stackOrder) : -1;
        // Read after AddSticker, as this number has to be the one stored in the new record; moving
        // or removing the sticker finds the record by it.
        s->stickerNum = users ? users->GetStickerNum() : 0;
        s->currentPage = target;
        ApplyStackOrder(*s, stackOrder);
        stickerReferences[target].push_back(s);
        s->SetSpritesLayer(Sticker::kRestingLayer);
        if (auto* drag = s->GetComponent<StickerDrag>()) drag->allowDrag = true;
        // Only now does the stash lose its copy. This call also saves, so the new page record and
        // the lowered count are written together.
        RemoveStickerFromCarousel(s->stickerID);
        OnFirstPlacement();
    } else {
        // The stash was not reduced, so showing the entry again restores the tray completely.
        ShowDraggingOption();
        platform::Destroy(s->gameObject());
        if (sound) sound->PlayAnswerNegative(0.0f);
        HandleStickerPageFull();
    }

    // Storing a sticker may have added a page. The count is taken over and the view set up again
    // around the target page, so the added page can be reached.
    if (users && users->GetStickerPageCount() > numPages) {
        numPages = users->GetStickerPageCount();
        SetPageInView(target);
    }
}

// ---- hints

void StickerBook::PlayVoice(const std::string& key) { PlaySound(key, 1.0f, 0.0f, 1.0f); }

void StickerBook::HandleStickerPageFull() {
    // Input stays shut while the hand shows the way, so the child cannot drag another sticker into
    // the demonstration.
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(false, gameObject(), false);
    if (SoundManager* sound = Sound()) sound->StopSpeechQueue();
    PlayVoice(RandomUtil::RandomFloatInRange(0.0f, 1.0f) > 0.5f ? "v_stickers_noroomleft"
                                                                : "v_stickers_noroomleft_2");
    auto scroll = platform::BoundTo(this, &StickerBook::ScrollAhead);
    StickerBookNavButton* arrow = nextArrow.get();
    // With no arrow to point at, the book scrolls ahead straight away instead of waiting for a
    // hint that cannot be shown.
    if (!arrow) {
        scroll();
        return;
    }
    // The hand taps 1.5 units to the left of the arrow's position, then fades out, and the scroll
    // follows as the last step.
    TutorialHandTap(arrow->transform()->position() - platform::Vector3{1.5f, 0.0f, 0.0f}, 0.0f, true, false,
                    scroll);
}

void StickerBook::LoadTutorial() {
    // One hand is kept and used again for later hints; another is made only if the first is gone.
    if (tutorialHand) return;
    platform::GameObject* go = platform::Templates::Instantiate(tutorialHandPrefab, transform());
    if (!go) return;
    tutorialHand = go->GetComponent<TutorialHand>();
    // Over the stickers and the tray, which lie above the default layer.
    for (auto* r : go->GetComponentsInChildren<platform::Renderer>(true)) r->SetSortingLayerName("UI");
}

// Plays the hand in sequence: delay, appear, travel, tap, optional fade, callback. The returned
// value is the travel time alone, without the delay or the fade, and is 0 when there is no hand.
float StickerBook::TutorialHandTap(platform::Vector3 targetLocation, float delay, bool hideAfter,
                                   bool stayDown, Callback callback, bool dontResetPos) {
    LoadTutorial();
    TutorialHand* hand = tutorialHand.get();
    if (!hand) {
        // The hint still ends, or the book would wait for it with input off.
        platform::Sequence::Create().SetTarget(this).AppendInterval(delay).AppendCallback([callback] {
            if (callback) callback();
        });
        return 0.0f;
    }
    platform::Transform* t = hand->transform();
    // By default the hand enters from one unit below the middle of the screen's lower edge; with
    // dontResetPos it sets off from where it last stood.
    if (!dontResetPos) {
        if (platform::Camera* camera = platform::Camera::main()) {
            const platform::Vector3 bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f});
            t->SetPosition({bottom.x, bottom.y - 1.0f, 0.0f});
        }
    }
    const platform::Vector3 from = t->position();
    // Time is distance over the hand's divider: 10 units with a divider of 5 take 2 seconds. The
    // lower limit of 0.01 prevents a division by zero.
    const float d = platform::Vector2(targetLocation.x - from.x, targetLocation.y - from.y).Magnitude() /
                    std::max(0.01f, hand->speedDivider);
    platform::Ref<TutorialHand> ref(hand);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(hand);
    seq.AppendInterval(delay);
    seq.AppendCallback([ref] {
        if (ref) ref->ShowUp();
    });
    seq.Append(platform::DOMove(t, targetLocation, d));
    seq.AppendCallback([ref, stayDown] {
        if (ref) ref->DoTap(0.0f, 1, stayDown);
    });
    if (hideAfter) {
        seq.AppendInterval(0.5f);
        seq.AppendCallback([ref] {
            if (ref) ref->FadeOut(0.0f, true);
        });
    }
    // Added last, so it runs after the fade has been started when hideAfter is set and right after
    // the tap otherwise.
    if (callback) seq.AppendCallback(callback);
    return d;
}

platform::Routine StickerBook::DelayedExitTutorial(float dly, bool doBounce) {
    co_await platform::Wait(dly);
    if (GameManager* hub = Hub()) hub->DoBackTutorial(doBounce);
    co_await platform::Wait(3.0f);
    // Idle counting resumes only 3 seconds after the hint, so the two hints do not run into each
    // other.
    checkForIdle = true;
}

void StickerBook::Update() {
    // Time adds up only while idling is being watched, and the idle hint is given once per book.
    if (!checkForIdle || backTutorialShown) return;
    currentTimeIdle += platform::Time::deltaTime();
    if (currentTimeIdle < timeForIdle) return;
    // Counter and flags are reset before the hint starts, so the next frame cannot set it off
    // again.
    currentTimeIdle = 0.0f;
    checkForIdle = false;
    backTutorialShown = true;
    if (GameManager* hub = Hub()) hub->DoBackTutorial(false);
}
