// The sticker book's page strip: building pages lazily, placing the neighbours of the page in view,
// scrolling by the arrows, and the arrows' reveal and fades.

#include <algorithm>

#include "core/AnimationUtil.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "shell/Sticker.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookNavButton.h"
#include "shell/StickerBookPage.h"
#include "shell/StickerDrag.h"
#include "shell/UserManager.h"

namespace {

// How far below its place an arrow starts before it rises into view.
constexpr float kArrowRise = 0.75f;

float ScreenHeightOf() {
    platform::Camera* camera = platform::Camera::main();
    // The orthographic size is half the height of the view, hence the doubling; without a camera a
    // height of 10 is assumed.
    return camera ? 2.0f * camera->orthographicSize : 10.0f;
}

using kit::PlaySound;

// Every sprite of an object and below, switched off ones too.
std::vector<platform::SpriteRenderer*> SpritesOf(platform::GameObject* go) {
    return go ? go->GetComponentsInChildren<platform::SpriteRenderer>(true)
              : std::vector<platform::SpriteRenderer*>{};
}

}  // namespace

StickerBookPage* StickerBook::LoadedPage(int pageNum) const {
    // Looks up with find, since indexing would add an empty entry for each page asked about. The
    // result is also null when the page was built but its object has gone.
    auto it = loadedBookPages.find(pageNum);
    return it == loadedBookPages.end() ? nullptr : it->second.get();
}

float StickerBook::ScreenLeft() const {
    platform::Camera* camera = platform::Camera::main();
    // Without a camera the view is taken to be centred on the world origin.
    return camera ? camera->ViewportToWorldPoint({0.0f, 0.5f, 0.0f}).x : -0.5f * screenWidth;
}

float StickerBook::ScreenRight() const {
    platform::Camera* camera = platform::Camera::main();
    return camera ? camera->ViewportToWorldPoint({1.0f, 0.5f, 0.0f}).x : 0.5f * screenWidth;
}

// ---- pages

void StickerBook::ShowPageArt(StickerBookPage& page) {
    if (!page.art || pageArtKeys.empty()) return;
    const size_t n = pageArtKeys.size();
    // The pictures repeat when there are more pages than keys: with 10 keys, page 12 shows key 2.
    // The check above rules out a division by zero.
    kit::LoadPicture(page.art.get(), pageArtKeys[static_cast<size_t>(page.pageNum) % n]);
}

// Lays the paper under a page and fits the page's trigger box to the screen. When the hub names no
// usable paper template the page goes without paper, but the box is still sized.
void StickerBook::AddBG(platform::Transform* parent) {
    if (!parent) return;
    const float screenHeight = ScreenHeightOf();
    GameManager* hub = kit::Existing<GameManager>();
    if (hub && !hub->paperBG.empty() && platform::Templates::Has(hub->paperBG)) {
        if (platform::GameObject* paper = platform::Templates::Instantiate(hub->paperBG, parent)) {
            paper->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (auto* r = paper->GetComponentInChildren<platform::SpriteRenderer>(true)) {
                r->maskInteraction = platform::SpriteMaskInteraction::None;
                r->SetSortingLayerName("BGLayer");
                r->sortingOrder = -1;
                r->drawMode = platform::SpriteDrawMode::Sliced;
                // The size is drawn in the page's units, whatever scale the paper template carries.
                const platform::Vector3 own = r->transform()->lossyScale();
                const platform::Vector3 page = parent->lossyScale();
                // The paper's scale relative to the page. At half the page's scale, a 20 unit
                // screen needs a size of 40. A zero scale on either side counts as 1, so nothing
                // is divided by zero.
                const float sx = page.x != 0.0f ? own.x / page.x : 1.0f;
                const float sy = page.y != 0.0f ? own.y / page.y : 1.0f;
                r->size = {screenWidth / (sx != 0.0f ? sx : 1.0f),
                           1.2f * screenHeight / (sy != 0.0f ? sy : 1.0f)};
                if (standardPaperSprite) r->sprite = standardPaperSprite;
                r->color = bgColor;
            }
        }
    }
    // Pages stand one screen width apart, so boxes of 0.9 of that leave a gap between neighbours:
    // 18 wide with a gap of 2 on a 20 unit screen. The page's stickers are not placed yet, so this
    // search cannot pick a box of theirs.
    if (auto* trigger = parent->gameObject()->GetComponentInChildren<platform::BoxCollider2D>(true))
        trigger->size = {0.9f * screenWidth, 1.2f * screenHeight};
}

// Recreates the stickers the player has placed on a page from the user's records. With setFaded
// they stay hidden and locked for the opening's reveal; otherwise they show and can be dragged at
// once.
void StickerBook::SetupStickerPage(int pageNum, platform::Transform* pageTransform, bool setFaded) {
    std::vector<platform::Ref<Sticker>>& list = stickerReferences[pageNum];
    // Emptied before the early return, so building a page again does not list stickers twice, and
    // a page without a user ends with an empty list.
    list.clear();
    UserManager* users = kit::Existing<UserManager>();
    if (!users || !pageTransform) return;
    const std::vector<StickerData> records = users->GetStickerPage(pageNum);
    platform::Ref<StickerBook> self(this);
    for (size_t i = 0; i < records.size(); ++i) {
        const StickerData& rec = records[i];
        platform::GameObject* go = platform::Templates::Instantiate(stickerPrefab, pageTransform);
        Sticker* s = go ? go->GetComponent<Sticker>() : nullptr;
        if (!s) continue;
        platform::Ref<Sticker> ref(s);
        // The picture may arrive after the sticker or the book has gone, so both are held as
        // references and tested. Nothing more is done for a page that is not faded, as the code
        // below has already shown its stickers.
        auto onPicture = [self, ref, setFaded](std::shared_ptr<platform::Sprite>) {
            Sticker* sticker = ref.get();
            StickerBook* book = self.get();
            if (!sticker) return;
            sticker->SetSpritesLayer(Sticker::kRestingLayer);
            if (!setFaded || !book) return;
            if (book->pagesRevealed) {
                // The reveal has passed: this sticker shows by itself.
                sticker->FadeIn();
                if (auto* drag = sticker->GetComponent<StickerDrag>()) drag->allowDrag = true;
            } else {
                // Kept for the reveal, which has not happened yet; only stickers whose picture has
                // arrived get on this list.
                book->currentStickers.push_back(ref);
            }
        };
        s->SetupPlacedSticker(rec.sID, static_cast<int>(i), {rec.sPP.x, rec.sPP.y, -5.0f}, onPicture);
        s->stickerNum = rec.sNum;
        s->previouslyPlaced = true;
        s->currentPage = pageNum;
        ApplyStackOrder(*s, rec.ord);
        list.push_back(s);
        auto* drag = go->GetComponent<StickerDrag>();
        if (!setFaded) {
            s->SetVisible();
            if (drag) drag->allowDrag = true;
        } else if (drag) {
            // Locked while unseen, so a hidden sticker cannot be dragged away.
            drag->allowDrag = false;
        }
    }
}

void StickerBook::SetPageSpritesVisible(platform::GameObject* bookPage) {
    // Only the alpha changes, so tints such as the paper's colour stay.
    for (platform::SpriteRenderer* r : SpritesOf(bookPage)) r->color.a = 1.0f;
}

void StickerBook::FadePageSprites(platform::GameObject* bookPage) {
    if (!bookPage) return;
    platform::Transform* container = bookPage->transform()->parent();
    // The page object sits inside its container beside the paper and the stickers, so the fade
    // starts at the container to take them all along.
    AnimationUtil::FadeAllSprites(container ? container->gameObject() : bookPage, 0.25f, 0.0f, 1.0f);
}

// Builds one page under the strip: paper, page picture, then stickers. Returns null when the
// template cannot be made or holds no page; callers must check before reaching for the container.
StickerBookPage* StickerBook::MakePageContainer(int pageNum, platform::Vector3 localPosition, bool setFaded) {
    platform::Transform* strip = bookPages.get();
    platform::GameObject* container =
        strip ? platform::Templates::Instantiate(stickerBookPage, strip) : nullptr;
    if (!container) {
        platform::Log::Warning("Sticker book page could not be made from " + stickerBookPage);
        return nullptr;
    }
    container->transform()->SetLocalPosition(localPosition);
    AddBG(container->transform());
    // The page has to be on a direct child of the container, since the rest of the strip code
    // finds the container as the page's parent.
    auto* page = container->GetComponentInChildren<StickerBookPage>(true);
    if (!page) {
        platform::Log::Warning("Sticker book page template has no page");
        return nullptr;
    }
    page->pageNum = pageNum;
    // Gives the page its way back to the book, which its viewport triggers need to call
    // SetPageInView.
    page->book = this;
    ShowPageArt(*page);
    loadedBookPages[pageNum] = page;
    // A page built for the opening waits unseen for the reveal's fade; one built later shows at once.
    for (platform::SpriteRenderer* r : SpritesOf(container)) r->color.a = setFaded ? 0.0f : 1.0f;
    // The stickers come after the alpha loop, so it does not touch them; they follow setFaded by
    // their own rules.
    SetupStickerPage(pageNum, container->transform(), setFaded);
    return page;
}

// Builds a page during scrolling at a place given in world units. The strip has moved by then, so
// the place is first turned into the strip's own units.
StickerBookPage* StickerBook::BuildPage(int pageNum, float worldX) {
    platform::Transform* strip = bookPages.get();
    if (!strip) return nullptr;
    const platform::Vector3 local = strip->InverseTransformPoint({worldX, 0.0f, 0.0f});
    StickerBookPage* page = MakePageContainer(pageNum, {local.x, 0.0f, 0.0f}, false);
    if (page) {
        // Set again in world units, which also puts the height and depth at 0 wherever the strip
        // stands.
        if (platform::Transform* container = page->transform()->parent())
            container->SetPosition({worldX, 0.0f, 0.0f});
        SetPageSpritesVisible(page->transform()->parent()->gameObject());
    }
    return page;
}

// Places the neighbours of the first page shown, hidden for the reveal. With three or more pages
// there is one on either side, with two only the other one, and a single page stays alone with
// scrollAhead off.
void StickerBook::InitialLayout() {
    const float w = screenWidth;
    const int c = currentPage;
    const int n = numPages;
    if (StickerBookPage* first = LoadedPage(c)) first->pageNum = c;
    scrollAhead = false;
    if (n >= 3) {
        scrollAhead = true;
        int before, after;
        if (smallBook) {
            // A small book does not wrap; its pages lie in number order. Opened at page 0, pages 1
            // and 2 lie one and two widths to the right; opened at page 2, pages 0 and 1 lie two
            // and one widths to the left.
            before = c == 0 ? 1 : 0;
            after = c == 2 ? 1 : 2;
        } else {
            // Larger books wrap around: of 5 pages opened at page 0, page 4 goes to the left and
            // page 1 to the right.
            before = (c == 0 ? n : c) - 1;
            after = c == n - 1 ? 0 : c + 1;
        }
        const float beforeX = smallBook ? w * static_cast<float>(before - c) : -w;
        const float afterX = smallBook ? w * static_cast<float>(after - c) : w;
        // Pages that are already built are left alone, so none is made twice.
        if (!LoadedPage(before))
            if (StickerBookPage* p = MakePageContainer(before, {beforeX, 0.0f, 0.0f}, true))
                prevPageContainer = p->transform()->parent();
        if (!LoadedPage(after))
            if (StickerBookPage* p = MakePageContainer(after, {afterX, 0.0f, 0.0f}, true))
                nextPageContainer = p->transform()->parent();
    } else if (n == 2) {
        scrollAhead = true;
        const int k = c == 0 ? 1 : 0;
        platform::Log::Error("PAGE: " + std::to_string(k));
        if (!LoadedPage(k))
            if (StickerBookPage* p = MakePageContainer(k, {w * static_cast<float>(k - c), 0.0f, 0.0f}, true))
                (k > c ? nextPageContainer : prevPageContainer) = p->transform()->parent();
    }
    // Records the first page as the one in view and places its neighbours, or queues that while
    // viewport reports are held back.
    SetPageInView(c);
}

void StickerBook::SetPageInViewSingleCount(int pageNum) {
    platform::Log::Info("Page in view single count: " + std::to_string(pageNum));
}

// Called when a page slides into the window. Builds the next page in the direction of travel if it
// is missing, then puts the neighbours around the page in view. Books of two pages and small books
// need none of this, as InitialLayout has already laid them out.
void StickerBook::SetPageInView(int pageNum) {
    if (numPages == 2) {
        SetPageInViewSingleCount(pageNum);
        return;
    }
    if (smallBook) return;
    // While ScrollAhead moves the strip, the page reported is put aside and handled when the move
    // ends.
    if (!checkViewportCollisions && queuedPageView == -1) {
        queuedPageView = pageNum;
        return;
    }
    queuedPageView = -1;
    StickerBookPage* shown = LoadedPage(pageNum);
    if (!shown) {
        platform::Log::Warning("Sticker book page " + std::to_string(pageNum) + " is not built");
        return;
    }
    const float w = screenWidth;
    const int p = pageNum;
    const int q = prevPage;
    const int last = numPages - 1;
    const float xp = shown->transform()->parent()->position().x;
    // Going forward from the last page to page 0 lowers the number, so the test below takes it for
    // a step back. Page 1 is therefore built here.
    if (p == 0 && q == last && !LoadedPage(1) && numPages > 1)
        if (StickerBookPage* built = BuildPage(1, xp + w)) nextPageContainer = built->transform()->parent();
    const int before = p == 0 ? last : p - 1;
    const int after = p == last ? 0 : p + 1;
    // A lower number means a step back, and so does going from page 0 to the last. In a book of 5,
    // going from 3 to 2 builds page 1 on the left; going from 2 to 3 builds page 4 on the right.
    if (q > p || (q == 0 && p == last)) {
        if (!LoadedPage(before))
            if (StickerBookPage* built = BuildPage(before, xp - w))
                prevPageContainer = built->transform()->parent();
    } else if (!LoadedPage(after)) {
        if (StickerBookPage* built = BuildPage(after, xp + w))
            nextPageContainer = built->transform()->parent();
    }
    // Stored only after the direction has been worked out from the old value.
    prevPage = p;
    UpdateActivePages(p, numPages < 4);
}

// Keeps the strip endless by moving built pages to the sides of the one in view. Pages not built
// yet are skipped. Books under four pages move only the direct neighbours, as two steps away would
// already wrap onto the other side.
void StickerBook::UpdateActivePages(int pageNum, bool lowPageCount) {
    const int n = numPages;
    StickerBookPage* shown = LoadedPage(pageNum);
    if (n <= 0 || !shown) return;
    const float w = screenWidth;
    const float xp = shown->transform()->parent()->position().x;
    // The remainder of a negative number is negative in C++, so the count is added once more: with
    // 5 pages, -1 gives -1, then 4.
    auto wrap = [n](int k) { return ((k % n) + n) % n; };
    auto place = [&](int k, bool on, const float* x) {
        const int page = wrap(k);
        // A wrapped number can come back to the page in view, which must not be moved or switched
        // off.
        if (page == pageNum) return;
        StickerBookPage* built = LoadedPage(page);
        platform::Transform* container = built ? built->transform()->parent() : nullptr;
        if (!container) return;
        if (x) container->SetPosition({*x, 0.0f, 0.0f});
        container->gameObject()->SetActive(on);
    };
    if (!lowPageCount) {
        // Switching off comes first because in a short book the same page is also a near
        // neighbour. With 4 pages, three back is the same as one on, and the later calls switch it
        // on again.
        place(pageNum - 3, false, nullptr);
        place(pageNum + 3, false, nullptr);
        const float twoBack = xp - 2.0f * w, twoOn = xp + 2.0f * w;
        place(pageNum - 2, true, &twoBack);
        place(pageNum + 2, true, &twoOn);
    }
    // The direct neighbours are placed last, so their places win over those set above.
    const float oneBack = xp - w, oneOn = xp + w;
    place(pageNum - 1, true, &oneBack);
    place(pageNum + 1, true, &oneOn);
}

// ---- scrolling

void StickerBook::UpdatePagePos(bool forward, float acceleartionMultiplier) {
    // New stickers cannot be dragged while an arrow is held; ResetHold lifts this when the hold
    // ends.
    if (GameManager* hub = kit::Existing<GameManager>()) hub->newStickerDragDisabled = true;
    platform::Transform* strip = bookPages.get();
    if (!strip) return;
    float x = strip->position().x + ScrollStep(forward, acceleartionMultiplier, platform::Time::deltaTime());
    if (smallBook) {
        // A small book stops at its ends. With 3 pages, a start at page 1 and a width of 10, the
        // strip stays between -10 and 10. Other books have no limit, as their pages wrap around.
        const float low = -(screenWidth * static_cast<float>(numPages - 1 - startScreen));
        const float high = screenWidth * static_cast<float>(startScreen);
        x = std::clamp(x, std::min(low, high), std::max(low, high));
    }
    strip->SetPosition({x, 0.0f, 0.0f});
}

void StickerBook::ResetHold() {
    if (GameManager* hub = kit::Existing<GameManager>()) hub->newStickerDragDisabled = false;
}

// Nudges the strip a quarter of a screen to the left after half a second, a hint that there is
// more to see. Viewport reports are held back meanwhile, and input comes back when the move ends.
void StickerBook::ScrollAhead() {
    checkViewportCollisions = false;
    platform::Transform* strip = bookPages.get();
    auto done = platform::BoundTo(this, [this] {
        EnableInput();
        // Has to be set before the queued page is handled, or SetPageInView could put it aside
        // again.
        checkViewportCollisions = true;
        if (queuedPageView != -1) SetPageInView(queuedPageView);
    });
    if (!strip) {
        // Without a strip there is no move to wait for, so input must be given back here.
        done();
        return;
    }
    platform::DOMoveX(strip, strip->position().x - 0.25f * screenWidth, 1.0f)
        .SetDelay(0.5f)
        .SetEase(platform::Ease::OutQuad)
        .OnComplete(done);
}

// ---- arrows

void StickerBook::SetArrowPositions() {
    // Arrows and side zones share these places, one unit in from each edge of the screen.
    const float left = ScreenLeft() + 1.0f, right = ScreenRight() - 1.0f;
    if (platform::GameObject* zone = prevSideDrag.get()) zone->transform()->SetPosition({left, 0.0f, 0.0f});
    if (StickerBookNavButton* arrow = prevArrow.get()) arrow->transform()->SetPosition({left, 0.0f, 0.0f});
    if (platform::GameObject* zone = nextSideDrag.get()) zone->transform()->SetPosition({right, 0.0f, 0.0f});
    if (StickerBookNavButton* arrow = nextArrow.get()) arrow->transform()->SetPosition({right, 0.0f, 0.0f});
}

void StickerBook::ToggleNavEnabled(bool isEnabled) {
    if (StickerBookNavButton* arrow = prevArrow.get()) arrow->isTouchable = isEnabled;
    if (StickerBookNavButton* arrow = nextArrow.get()) arrow->isTouchable = isEnabled;
}

void StickerBook::RevealArrows() {
    if (numPages < 2) return;
    StartRoutine(RevealArrowsCo());
}

// The arrows first rise and fade in where the layout has put them, then slide out to the screen
// edges. Each becomes touchable only when its slide is done, so a finger cannot scroll with an
// arrow still on the move.
platform::Routine StickerBook::RevealArrowsCo() {
    const float left = ScreenLeft() + 1.0f, right = ScreenRight() - 1.0f;
    for (StickerBookNavButton* arrow : {prevArrow.get(), nextArrow.get()}) {
        if (!arrow) continue;
        arrow->gameObject()->SetActive(true);
        platform::Transform* t = arrow->transform();
        const platform::Vector3 at = t->localPosition();
        // Starts lower by the rise, so the tween ends exactly at the place read above.
        t->SetLocalPosition({at.x, at.y - kArrowRise, at.z});
        platform::DOLocalMoveY(t, at.y, 0.5f).SetEase(platform::Ease::OutQuad);
        for (platform::SpriteRenderer* r : SpritesOf(arrow->gameObject())) {
            platform::Ref<platform::SpriteRenderer> ref(r);
            // The reference is tested on each call because the renderer may go before the half
            // second is over.
            platform::Tween::To<platform::Color>(
                [ref] { return ref ? ref->color : platform::Color::White(); },
                [ref](platform::Color c) {
                    if (ref) ref->color = c;
                },
                platform::Color::White(), 0.5f)
                .SetTarget(r);
        }
    }
    co_await platform::Wait(0.5f);
    PlaySound("xylo");
    if (StickerBookNavButton* arrow = prevArrow.get()) {
        platform::Ref<StickerBookNavButton> ref(arrow);
        platform::DOMoveX(arrow->transform(), left, 0.35f).SetEase(platform::Ease::InQuad).OnComplete([ref] {
            if (!ref) return;
            AnimationUtil::SmallXSquash(ref->gameObject(), 0.4f, 0.9f, 0.0f);
            ref->isTouchable = true;
        });
    }
    if (StickerBookNavButton* arrow = nextArrow.get()) {
        platform::Ref<StickerBookNavButton> ref(arrow);
        platform::DOMoveX(arrow->transform(), right, 0.35f).SetEase(platform::Ease::InQuad).OnComplete([ref] {
            if (!ref) return;
            AnimationUtil::SmallXSquash(ref->gameObject(), 0.4f, 0.9f, 0.0f);
            ref->isTouchable = true;
            PlaySound("kettle drum low");
        });
    }
    for (auto [zone, x] : {std::pair{prevSideDrag.get(), left}, std::pair{nextSideDrag.get(), right}}) {
        if (!zone) continue;
        zone->SetActive(true);
        zone->transform()->SetPosition({x, 0.0f, 0.0f});
        // The zones end switched off; they are only on while the arrows are faded out.
        zone->SetActive(false);
    }
}

void StickerBook::FadeOutArrows() { StartRoutine(ArrowFadeOutCo()); }
void StickerBook::FadeInArrows() { StartRoutine(ArrowFadeInCo()); }

// Fades take turns through arrowsFading: a fade out that is asked for during another waits for the
// flag to clear, then sets it without a pause in between.
platform::Routine StickerBook::ArrowFadeOutCo() {
    while (arrowsFading) co_await platform::NextFrame();
    arrowsFading = true;
    // A book without arrows has nothing to fade; the mark must not stay set, or every later fade waits.
    if (numPages < 2) {
        arrowsFading = false;
        co_return;
    }
    // The side zones stand in for the arrows: on from the start of the fade out, off again when
    // the arrows fade in.
    for (platform::GameObject* zone : {prevSideDrag.get(), nextSideDrag.get()})
        if (zone) zone->SetActive(true);
    for (StickerBookNavButton* arrow : {prevArrow.get(), nextArrow.get()})
        if (arrow)
            for (platform::SpriteRenderer* r : SpritesOf(arrow->gameObject()))
                Sticker::FadeSprite(r, 0.0f, 0.25f);
    co_await platform::Wait(0.25f);
    // Switched off only after the 0.25 s fade, or the arrows would vanish at once.
    for (StickerBookNavButton* arrow : {prevArrow.get(), nextArrow.get()})
        if (arrow) arrow->gameObject()->SetActive(false);
    arrowsFading = false;
}

platform::Routine StickerBook::ArrowFadeInCo() {
    if (arrowsFading) {
        while (arrowsFading) co_await platform::NextFrame();
    } else {
        // With no fade running there is a short pause first, so the arrows are fully back half a
        // second after the call.
        co_await platform::Wait(0.25f);
    }
    arrowsFading = true;
    if (numPages < 2) {
        arrowsFading = false;
        co_return;
    }
    for (StickerBookNavButton* arrow : {prevArrow.get(), nextArrow.get()}) {
        if (!arrow) continue;
        // An object faded out before was switched off as well, so it must be on again for its
        // sprites to be seen.
        arrow->gameObject()->SetActive(true);
        for (platform::SpriteRenderer* r : SpritesOf(arrow->gameObject()))
            Sticker::FadeSprite(r, 1.0f, 0.25f);
    }
    for (platform::GameObject* zone : {prevSideDrag.get(), nextSideDrag.get()})
        if (zone) zone->SetActive(false);
    co_await platform::Wait(0.25f);
    arrowsFading = false;
}
