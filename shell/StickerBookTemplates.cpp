// The sticker book's templates: the book (page strip, arrows, name tag, pick row and tray), a placed
// sticker, a sticker option and a page container; and the book's own scene, "SceneStickerBook".

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "characters/StarsGroup.h"
#include "gamekit/Game.h"
#include "gamekit/KitArt.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalScrollSnap.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Sticker.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookDropParticles.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"
#include "shell/StickerBookNavButton.h"
#include "shell/StickerBookPage.h"
#include "shell/StickerDrag.h"
#include "shell/StickerOption.h"
#include "shell/StickerOptionDrag.h"
#include "shell/StickerScrollContainer.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using platform::ui::RectTransform;

constexpr float kStickerArtScale = 1.4f;                      // the 1.28-unit pictures drawn a little larger
// The collider sits on the sticker's unscaled root while the scale is on the picture children, so
// the scale is multiplied in here: 1.2 * 1.4 = 1.68 units, a little inside the drawn 1.28 * 1.4 =
// 1.79.
constexpr float kStickerSize = 1.2f * kStickerArtScale;       // collider side, local units
constexpr float kOptionSize = 300.0f;                         // canvas units
constexpr float kTrayHeight = 260.0f;                         // canvas units
// Holds while the camera shows 16 units of height: 260 of 1080 canvas units is about 3.85 world
// units. It repeats the 260 of kTrayHeight as a literal, so change both together.
constexpr float kTrayWorldHeight = 260.0f / 1080.0f * 16.0f;  // the same at the game's camera
constexpr float kPageArtScale = 1.4f;
constexpr float kPageArtY = 1.0f;
// These orders all apply within the "Sticker" sorting layer: name plate 50, name text 51, side
// glows 59, arrows 60, canvas 100. Keep the gaps, since the text and the glow use an order one
// away from their neighbour's.
constexpr int kNameTagOrder = 50;
constexpr int kArrowOrder = 60;
constexpr int kCanvasOrder = 100;
const Color kPaperTint = Color::FromBytes(0xFF, 0xF4, 0xE0);
const Color kNamePlate = Color::FromBytes(0xFF, 0xC8, 0x7A);
const Color kTrayTint = Color::FromBytes(0xFF, 0xF1, 0xD6);
// White with no alpha, so a fade only has to raise the alpha and the picture comes up in its own
// colours.
const Color kHidden(1.0f, 1.0f, 1.0f, 0.0f);
const char* const kPageArt[] = {"stickerbook_page_1", "stickerbook_page_2", "stickerbook_page_3",
                                "stickerbook_page_4"};

// Both anchors are set to the same point, so the size delta is the rect's real size and the
// anchored position is a plain offset from that point of the parent. Rects that stretch with their
// parent are set up by hand instead, as the tray is.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 anchored = {},
                        Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
}

// An empty key makes a plain tinted image with no picture. With a key, the sprite is set by the
// load callback, so a caller should not count on image->sprite being there when this returns.
platform::ui::Image* MakeImage(RectTransform* rt, const std::string& key, Color color = Color::White()) {
    auto* image = rt->gameObject()->AddComponent<platform::ui::Image>();
    image->SetColor(color);
    if (!key.empty())
        kit::LoadPictureFor(image, key,
                            [image](std::shared_ptr<platform::Sprite> s) { image->sprite = std::move(s); });
    return image;
}

// Note that position, scale and order go to PictureChild in a different order than they arrive
// here. The colour is left to the caller, which is why many calls set it straight afterwards.
platform::SpriteRenderer* Picture(Transform* parent, const std::string& name, const std::string& key,
                                  const std::string& layer, int order, Vector3 at = {}, float scale = 1.0f) {
    platform::SpriteRenderer* r = kit::PictureChild(parent, name, key, at, scale, order);
    r->SetSortingLayerName(layer);
    return r;
}

// ---- a placed sticker: the picture over its shadow, a collider and the sticker drag

GameObject* BuildSticker(Transform* parent) {
    GameObject* root = GameObject::Create("Sticker", parent);
    root->tag = "Sticker";
    root->AddComponent<platform::BoxCollider2D>()->size = {kStickerSize, kStickerSize};
    // The Sticker is added before its children are built because the two renderers below are
    // handed to it through shadowSprite and mainSprite.
    auto* sticker = root->AddComponent<Sticker>();
    root->AddComponent<StickerDrag>();

    GameObject* shadow = GameObject::Create("Shadow", root->transform());
    shadow->transform()->SetLocalPosition({0.0f, 0.0f, 0.01f});  // just behind the picture
    shadow->transform()->SetLocalScale({kStickerArtScale, kStickerArtScale, 1.0f});
    auto* shadowSprite = shadow->AddComponent<platform::SpriteRenderer>();
    shadowSprite->color = Color(0.0f, 0.0f, 0.0f, 0.3f);
    shadowSprite->SetSortingLayerName(Sticker::kRestingLayer);
    sticker->shadowSprite = shadowSprite;

    GameObject* main = GameObject::Create("Main", root->transform());
    main->transform()->SetLocalScale({kStickerArtScale, kStickerArtScale, 1.0f});
    auto* mainSprite = main->AddComponent<platform::SpriteRenderer>();
    // Neither renderer gets a sprite here. The main one is also fully clear, so whoever gives it a
    // picture must raise its alpha as well; the shadow already has its final 0.3.
    mainSprite->color = kHidden;
    mainSprite->SetSortingLayerName(Sticker::kRestingLayer);
    sticker->mainSprite = mainSprite;
    return root;
}

// ---- an option: the picture over a soft shadow, tappable (pick row) and draggable (tray)

GameObject* BuildStickerOption(Transform* parent) {
    RectTransform* root = MakeRect("StickerOption", parent, {kOptionSize, kOptionSize});
    GameObject* go = root->gameObject();
    // A clear picture over the whole cell takes the touches between the sticker's edges.
    MakeImage(root, "", Color(1.0f, 1.0f, 1.0f, 0.0f));
    go->AddComponent<platform::ui::CanvasGroup>();
    auto* option = go->AddComponent<StickerOption>();
    go->AddComponent<StickerOptionDrag>();
    auto* button = go->AddComponent<platform::ui::Button>();
    // The tap comes through the button on the root, while dragging is a separate component on the
    // same object, so one option serves both the pick row and the tray.
    button->onClick.AddListener(option, &StickerOption::HandleSelect);

    // Offset 12 units right and 14 down so that it shows past the picture's edge. It is made
    // before Main because siblings on a canvas draw in order, and the shadow has to come out
    // underneath.
    RectTransform* shadow = MakeRect("Shadow", root, {kOptionSize, kOptionSize}, {12.0f, -14.0f});
    auto* shadowImage = MakeImage(shadow, "", Color(0.0f, 0.0f, 0.0f, StickerOption::kShadowAlpha));
    shadowImage->preserveAspect = true;
    // The shadow hangs outside the cell on two sides; without this it would catch touches there.
    shadowImage->raycastTarget = false;
    shadow->gameObject()->SetActive(false);
    option->shadowImage = shadowImage;

    RectTransform* main = MakeRect("Main", root, {kOptionSize, kOptionSize});
    auto* mainImage = MakeImage(main, "");
    mainImage->preserveAspect = true;
    // Main and Shadow both start inactive, as an image with no sprite would draw as a solid block.
    // They have to be activated once their pictures are set.
    main->gameObject()->SetActive(false);
    option->mainImage = mainImage;
    return go;
}

// ---- a page container: the page (trigger and number) and its picture; the book adds the paper

GameObject* BuildPageContainer(Transform* parent) {
    GameObject* root = GameObject::Create("PageContainer", parent);
    GameObject* pageObject = GameObject::Create("Page", root->transform());
    pageObject->tag = StickerBookPage::kPageTag;
    auto* trigger = pageObject->AddComponent<platform::BoxCollider2D>();
    // A trigger reports overlaps without pushing anything, so stickers can lie on the page. Its
    // size is not set here.
    trigger->isTrigger = true;
    auto* page = pageObject->AddComponent<StickerBookPage>();
    // The art is a sibling of Page, not its child, and is reached through page->art. Order 0 in
    // "BGLayer" keeps it under the stars, which use 5 and 6 in the same layer.
    page->art = Picture(root->transform(), "Art", "", "BGLayer", 0, {0.0f, kPageArtY, 0.5f}, kPageArtScale);
    page->art->color = kHidden;  // shown by the book: at once, or with the opening's fade
    return root;
}

// ---- the book

StickerBookNavButton* BuildArrow(Transform* parent, StickerBook* book, bool forward) {
    // One builder makes both arrows, and the flag picks the name, the side (x of 9 or -9), the
    // picture and the direction it turns.
    GameObject* go = GameObject::Create(forward ? "NextArrow" : "PrevArrow", parent);
    go->transform()->SetLocalPosition({forward ? 9.0f : -9.0f, 0.0f, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->size = {2.4f, 2.4f};
    auto* arrow = go->AddComponent<StickerBookNavButton>();
    arrow->book = book;
    arrow->nextButton = forward;
    arrow->useAcceleration = true;
    platform::SpriteRenderer* picture = Picture(
        go->transform(), "Picture", forward ? "arrow_right" : "arrow_left", "Sticker", kArrowOrder, {}, 1.5f);
    // The arrow is hidden twice, by a clear colour and by being inactive. Showing it takes both
    // steps; the inactive object also keeps its collider from taking taps.
    picture->color = kHidden;
    go->SetActive(false);
    return arrow;
}

// Unlike an arrow, the zone gets no collider and no position here, so it starts at the book's
// origin. Its glow sits one order below the arrows, so an arrow in the same place covers it.
GameObject* BuildSideZone(Transform* parent, bool forward) {
    GameObject* go = GameObject::Create(forward ? "NextSideDrag" : "PrevSideDrag", parent);
    platform::SpriteRenderer* glow = Picture(go->transform(), "Glow", forward ? "arrow_right" : "arrow_left",
                                             "Sticker", kArrowOrder - 1, {}, 1.2f);
    glow->color = Color(1.0f, 1.0f, 1.0f, 0.35f);
    go->SetActive(false);
    return go;
}

void BuildNameTag(Transform* parent, StickerBook* book) {
    GameObject* tag = GameObject::Create("NameTag", parent);
    // The book gets the tag object and the label but not the plate, so code that fades the plate
    // has to find it among the tag's children.
    book->nameTag = tag;
    platform::SpriteRenderer* plate =
        Picture(tag->transform(), "Plate", "ui_panel", "Sticker", kNameTagOrder, {7.4f, -1.35f, 0.0f});
    // Sliced drawing stretches only the middle of the panel, so its corners keep their shape at
    // 7.6 by 1.9.
    plate->drawMode = platform::SpriteDrawMode::Sliced;
    plate->size = {7.6f, 1.9f};
    // The tint is kept with alpha 0, so fading in only touches the alpha. The label below is
    // treated the same way.
    plate->color = Color(kNamePlate.r, kNamePlate.g, kNamePlate.b, 0.0f);
    // The text box is centred on the plate and smaller by 0.4 by 0.1 units, which leaves 0.2 at
    // each end. Long names shrink from size 10 down to 4 to fit.
    platform::TextMesh* label =
        kit::TextChild(tag->transform(), "Name", 10.0f, kit::kInk, {7.2f, 1.8f}, kNameTagOrder + 1);
    label->SetSortingLayerName("Sticker");
    label->transform()->SetLocalPosition({7.4f, -1.35f, 0.0f});
    label->color.a = 0.0f;
    label->enableAutoSizing = true;
    label->fontSizeMin = 4.0f;
    label->fontSizeMax = 10.0f;
    book->name = label;
}

// Small stars along the top of the book that glint now and then, and two larger ones that twitch; they
// stay put while the pages scroll beneath them.
void BuildStars(Transform* parent) {
    GameObject* group = GameObject::Create("Stars", parent);
    const Vector3 small[] = {
        {-2.5f, 7.2f, 0}, {1.0f, 7.4f, 0}, {5.0f, 7.0f, 0}, {8.5f, 7.4f, 0}, {10.8f, 6.9f, 0}};
    const Color gold = Color::FromBytes(0xFF, 0xD0, 0x40);
    for (const Vector3& at : small) {
        GameObject* star = GameObject::Create("Star", group->transform());
        star->SetActive(false);  // wakes with its glint set
        star->transform()->SetLocalPosition(at);
        star->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
        // The base is the dim resting star. Its 0.6 multiplies with the star's own 0.6, so it
        // draws at 0.36, while the shine above it has no scale of its own and draws at 0.6.
        Picture(star->transform(), "Base", "star_full", "BGLayer", 5, {}, 0.6f)->color =
            Color(gold.r, gold.g, gold.b, 0.6f);
        platform::SpriteRenderer* shine = Picture(star->transform(), "Shine", "star_full", "BGLayer", 6);
        shine->color = gold;
        // On an active object the component would wake inside AddComponent, before shine could be
        // assigned. That is why the star is switched off first and on again only after this line.
        star->AddComponent<Star>()->shine = shine;
        star->SetActive(true);
    }
    auto* stars = group->AddComponent<StarsGroup>();
    // The big stars are bare pictures with no Star component; the group holds their transforms and
    // moves them itself. With no parent scale they draw at 0.7, about twice the small bases.
    for (const Vector3& at : {Vector3{3.0f, 7.2f, 0}, Vector3{12.9f, 6.4f, 0}}) {
        platform::SpriteRenderer* big =
            Picture(group->transform(), "BigStar", "star_full", "BGLayer", 5, at, 0.7f);
        big->color = gold;
        stars->bigStars.emplace_back(big->transform());
    }
}

// The book must already exist, as trayHiddenY is read from it and the canvas, banner, offers, tray
// and carousel are stored on it.
void BuildCanvas(Transform* parent, StickerBook* book) {
    GameObject* canvasObject = GameObject::CreateWithTransform<RectTransform>("UICanvas", parent);
    auto* canvas = canvasObject->AddComponent<platform::ui::Canvas>();
    // In camera space the canvas sorts among the world sprites by layer and order, so at order 100
    // it draws over the name tag and the arrows.
    canvas->renderMode = platform::ui::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 5.0f;
    canvas->SetSortingLayerName("Sticker");
    canvas->sortingOrder = kCanvasOrder;
    auto* scaler = canvasObject->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    // A match of 1 scales by height alone, so the canvas is 1080 units tall on any screen and only
    // its width varies. A 2048 by 1536 screen scales by 1.42 and is 1440 units wide, which still
    // holds the three offers' 1180.
    scaler->matchWidthOrHeight = 1.0f;
    auto* group = canvasObject->AddComponent<platform::ui::CanvasGroup>();
    // The whole canvas starts clear, so nothing on it shows until the group's alpha is raised,
    // whatever the state of its children.
    group->SetAlpha(0.0f);
    book->uiCanvas = canvas;
    book->uiCanvasGroup = group;
    Transform* c = canvasObject->transform();

    // The pick row: a banner over three offers, low enough to leave the name tag at the top clear.
    RectTransform* banner = MakeRect("PickBanner", c, {820.0f, 180.0f}, {0.0f, -262.0f}, {0.5f, 1.0f});
    MakeImage(banner, "win_banner");
    RectTransform* bannerTextRect = MakeRect("Text", banner, {700.0f, 120.0f}, {0.0f, 4.0f});
    auto* bannerText = bannerTextRect->gameObject()->AddComponent<platform::ui::Text>();
    bannerText->text = "Pick a sticker!";
    bannerText->font = platform::Font::Find("Andika");
    bannerText->fontSize = 60.0f;
    bannerText->alignment = platform::TextAlignmentOptions::Center;
    bannerText->SetColor(Color::White());
    bannerText->raycastTarget = false;
    // The banner and the offers start at zero width and height so that they can grow into view.
    // Depth stays at 1.
    banner->SetLocalScale({0.0f, 0.0f, 1.0f});
    book->pickBanner = banner->gameObject();

    RectTransform* row = MakeRect("PickRow", c, {1400.0f, 420.0f}, {0.0f, 30.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* option = platform::Templates::Instantiate(StickerBook::kOptionTemplate, row);
        // A template that cannot be made is skipped, so stickerOptions may hold fewer than three
        // entries and its indexes need not match the places in the row.
        if (!option) continue;
        auto* rt = static_cast<RectTransform*>(option->transform());
        // The middle offer is at 0 and the others at -440 and 440; with cells 300 wide that leaves
        // 140 between them.
        rt->SetAnchoredPosition({(static_cast<float>(i) - 1.0f) * 440.0f, 0.0f});
        rt->SetLocalScale({0.0f, 0.0f, 1.0f});
        book->stickerOptions.push_back(option);
    }

    // The tray: a panel along the bottom edge, out of view until it slides up.
    GameObject* trayObject = GameObject::CreateWithTransform<RectTransform>("Tray", c);
    auto* tray = static_cast<RectTransform*>(trayObject->transform());
    tray->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tray->SetPivot({0.5f, 0.0f});
    // The anchors span the full width, so the -120 is taken off the parent's width: 60 units of
    // margin at each side, or a 1800-unit tray on a 1920-unit canvas. The height is anchored at
    // one point and is literal.
    tray->SetSizeDelta({-120.0f, kTrayHeight});
    // With the pivot and anchors on the bottom edge, y is the height of the tray's lower edge
    // above the screen's, so sliding the tray means changing this one value.
    tray->SetAnchoredPosition({0.0f, book->trayHiddenY});
    auto* panel = MakeImage(tray, "ui_panel", kTrayTint);
    panel->type = platform::ui::Image::Type::Sliced;
    book->trayContainer = tray;

    GameObject* scrollObject = GameObject::CreateWithTransform<RectTransform>("Scroll", tray);
    auto* scrollRect = static_cast<RectTransform*>(scrollObject->transform());
    scrollRect->StretchToParent();
    // The insets must come after StretchToParent, which sets the offsets itself. Ten units off the
    // top and bottom leave 240, the height the carousel is given below as kTrayHeight - 20.
    scrollRect->SetOffsetMin({30.0f, 10.0f});
    scrollRect->SetOffsetMax({-30.0f, -10.0f});
    // A clear image gives the scroll area something for touches to land on in the gaps between
    // stickers.
    MakeImage(scrollRect, "", Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Cuts off the stickers that have scrolled past the tray's ends.
    scrollObject->AddComponent<platform::ui::RectMask2D>();
    scrollObject->AddComponent<StickerScrollContainer>();
    auto* snap = scrollObject->AddComponent<platform::ui::HorizontalScrollSnap>();
    // The carousel has no width while it is empty; only its height is fixed here.
    RectTransform* carousel = MakeRect("Carousel", scrollRect, {0.0f, kTrayHeight - 20.0f});
    snap->content = carousel;
    book->carouselParent = carousel;
    trayObject->SetActive(false);

    // Where the chosen offer flies: the middle of the tray's row.
    book->stickerAnimatingContainer =
        MakeRect("StickerAnimating", c, {kOptionSize, kOptionSize}, {0.0f, kTrayHeight * 0.5f}, {0.5f, 0.0f});
}

GameObject* BuildStickerBook(Transform* parent) {
    GameObject* root = GameObject::Create("StickerBook", parent);
    auto* book = root->AddComponent<StickerBook>();
    Transform* r = root->transform();
    book->bgColor = kPaperTint;
    for (const char* key : kPageArt) book->pageArtKeys.emplace_back(key);

    GameObject* strip = GameObject::Create("BookPages", r);
    book->bookPages = strip->transform();
    // If the page template gives nothing, the book is still built, but with activePageContainer
    // and initialBgSprites left unset.
    if (GameObject* first =
            platform::Templates::Instantiate(StickerBook::kPageTemplate, strip->transform())) {
        book->activePageContainer = first->transform();
        // The true lets the search find the page even if it is inactive. Its art, clear since
        // BuildPageContainer, goes in the list of backgrounds for the book to show.
        if (auto* page = first->GetComponentInChildren<StickerBookPage>(true))
            if (page->art) book->initialBgSprites.push_back(page->art);
    }

    GameObject* viewport = GameObject::Create("Viewport", r);
    viewport->tag = StickerBookPage::kViewportTag;
    auto* window = viewport->AddComponent<platform::BoxCollider2D>();
    window->isTrigger = true;
    book->viewportCollider = window;

    // The tray is on the canvas, but stickers are world objects with 2D colliders. This box stands
    // in for the tray among them, 28 units wide and as tall as the tray looks. Its position is not
    // set here.
    GameObject* trayArea = GameObject::Create("TrayCollider", r);
    auto* trayBox = trayArea->AddComponent<platform::BoxCollider2D>();
    trayBox->size = {28.0f, kTrayWorldHeight};
    book->trayCollider = trayBox;

    BuildNameTag(r, book);
    BuildStars(r);
    book->prevArrow = BuildArrow(r, book, false);
    book->nextArrow = BuildArrow(r, book, true);
    book->prevSideDrag = BuildSideZone(r, false);
    book->nextSideDrag = BuildSideZone(r, true);
    BuildCanvas(r, book);
    return root;
}

// These objects tie each template name to its builder when the program starts. A book instantiates
// the page and option templates by name while it is being built, so all the names must be
// registered by then.
const platform::TemplateRegistrar kStickerTemplate(StickerBook::kStickerTemplate, BuildSticker);
const platform::TemplateRegistrar kOptionTemplate(StickerBook::kOptionTemplate, BuildStickerOption);
const platform::TemplateRegistrar kPageTemplate(StickerBook::kPageTemplate, BuildPageContainer);
const platform::TemplateRegistrar kBookTemplate(StickerBook::kTemplate, BuildStickerBook);

// ---- the sticker-book step: the closed book that drops in and opens

constexpr float kCoverScale = 0.667f;  // the 12 x 8 cover shrunk to hold the book at 0.28
// The count includes the closing picture: MakeFlipFrames draws 19 and the inside back of the book
// makes the twentieth.
constexpr int kFlipFrames = 20;
constexpr int kFoldFrames = 7;  // the cover has turned away by the frame the book shows through
// The frames have the 3:2 shape of the 12 x 8 cover; another ratio would stretch the picture.
constexpr int kFrameWidth = 300;
constexpr int kFrameHeight = 200;
constexpr int kCoverOrder = 10;
const char* const kDropStickers[] = {"sa", "sb", "scl10", "sbs1", "sd1", "sm1", "sfy1", "scl2"};

// The cover turning about its spine, one picture per frame, from its pixels: it narrows towards the
// left edge and darkens as it turns; the frames after the turn are empty.
std::vector<std::shared_ptr<platform::Sprite>> MakeFlipFrames(
    const std::shared_ptr<platform::Sprite>& cover) {
    std::vector<std::shared_ptr<platform::Sprite>> frames;
    const platform::Texture* source = cover ? cover->texture().get() : nullptr;
    // Without readable pixels there is nothing to draw from, so the result is empty and the caller
    // leaves its frames alone.
    if (!source || source->pixels().empty()) return frames;
    const platform::Rect r = cover->rect();
    // Chosen so that a frame is as wide in the world as the cover. A 1200-pixel cover at 100
    // pixels per unit is 12 units wide; here ppu becomes 100 * 300 / 1200 = 25, and 300 / 25 is 12
    // again.
    const float ppu = cover->pixelsPerUnit() * static_cast<float>(kFrameWidth) / r.width;
    for (int k = 0; k + 1 < kFlipFrames; ++k) {
        // The turn goes from 0 to 1 over the first seven steps and then stays at 1, a quarter
        // turn. At k = 6 it is 0.86, so the width is 0.22 and the shade 0.7.
        const float turn = std::min(1.0f, static_cast<float>(k) / static_cast<float>(kFoldFrames));
        const float width = std::cos(turn * 1.5707964f);
        const float shade = 1.0f - 0.35f * turn;
        // Filled with zeros, so each pixel the loops don't reach stays clear: the part right of
        // the narrowed cover, and the whole frame once the turn is done.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(kFrameWidth * kFrameHeight * 4), 0);
        // Gives 300 columns at k = 0, 66 at k = 6 and none from k = 7 on. With none, the inner
        // loop never runs, so the division by shown below cannot be by zero.
        const int shown = static_cast<int>(width * static_cast<float>(kFrameWidth));
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < shown; ++x) {
                // Sampling at pixel centres keeps u and v strictly between 0 and 1. As u covers
                // the whole cover in however many columns are shown, the picture is squeezed, not
                // cropped.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(shown);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(kFrameHeight);
                // Texture rows run from the top; the sprite's rect from the texture's bottom.
                const int sx = static_cast<int>(r.x + u * r.width);
                // Two flips meet here. Row 0 of the frame is its top, so 1 - v measures up from
                // the sprite's bottom, and the height minus one minus that turns it back into a
                // row counted from the top.
                const int sy = source->height() - 1 - static_cast<int>(r.y + (1.0f - v) * r.height);
                const platform::Color c = source->GetPixel(sx, sy);
                const size_t i = static_cast<size_t>((y * kFrameWidth + x) * 4);
                // Only the colours are darkened; alpha is copied unshaded so the edges don't thin
                // out. Clamping comes first because converting an out-of-range float to a byte is
                // undefined.
                rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r * shade, 0.0f, 1.0f) * 255.0f);
                rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g * shade, 0.0f, 1.0f) * 255.0f);
                rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b * shade, 0.0f, 1.0f) * 255.0f);
                rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
            }
        }
        auto texture = platform::Texture::Create(kFrameWidth, kFrameHeight, std::move(rgba), "book_flip");
        // The frame keeps its full width and a centred pivot however little is drawn, so the spine
        // at the left edge stays still while the cover narrows.
        frames.push_back(
            platform::Sprite::Create(texture, {0.5f, 0.5f}, ppu, "book_flip_" + std::to_string(k)));
    }
    return frames;
}

// Builds one of two effects from shared settings: a short burst outwards for the landing, or a
// steady fall from 3.5 units above for the drop. No material is set here.
platform::ParticleSystem* StickerRain(Transform* parent, const std::string& name, bool burst) {
    GameObject* go = GameObject::Create(name, parent);
    auto* system = go->AddComponent<platform::ParticleSystem>();
    // Nothing plays by itself, so the effect can be started at the right moment of the entrance.
    system->playOnAwake = false;
    system->SetSortingLayerName("UI");
    system->sortingOrder = 5;
    system->startRotation = {-30.0f, 30.0f};
    // In world space, pieces already in the air keep to their own paths when the book they came
    // from moves on.
    system->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    if (burst) {
        system->looping = false;
        system->duration = 1.0f;
        // With no steady rate, the burst entry on the next line is the only source of pieces.
        system->rateOverTime = 0.0f;
        system->bursts = {platform::ParticleBurst{0.0f, 5, 1, 0.01f}};
        system->shapeType = platform::ParticleSystemShapeType::Circle;
        system->shapeRadius = 1.5f;
        system->startSpeed = {4.0f, 8.0f};
        system->startLifetime = {0.6f, 1.0f};
        system->startSize = {0.5f, 0.9f};
        system->gravityModifier = 1.2f;
    } else {
        go->transform()->SetLocalPosition({0.0f, 3.5f, 0.0f});
        // At three a second and 1.2 to 1.8 seconds of life, each system keeps about four or five
        // pieces in the air, so the three used for the drop show around thirteen.
        system->rateOverTime = 3.0f;
        system->shapeRotation = 180.0f;
        system->shapeAngle = 35.0f;
        system->shapeRadius = 3.0f;
        system->startSpeed = {2.0f, 4.0f};
        system->startLifetime = {1.2f, 1.8f};
        system->startSize = {0.6f, 1.0f};
        system->gravityModifier = 0.4f;
    }
    return system;
}

StickerBookDropParticles* BuildDropParticles(Transform* parent) {
    GameObject* go = GameObject::Create("Particles", parent);
    auto* particles = go->AddComponent<StickerBookDropParticles>();
    GameObject* drop = GameObject::Create("Drop", go->transform());
    GameObject* land = GameObject::Create("Land", go->transform());
    // Several systems per effect let different stickers fall at once, as each system can carry its
    // own material. Burst and Spray are built alike and share the Land parent, but go into
    // separate lists.
    for (int i = 0; i < 3; ++i) {
        particles->spritesToSwap.push_back(StickerRain(drop->transform(), "Rain" + std::to_string(i), false));
        particles->spritesToSwap2.push_back(
            StickerRain(land->transform(), "Burst" + std::to_string(i), true));
        particles->spritesToSwap3.push_back(
            StickerRain(land->transform(), "Spray" + std::to_string(i), true));
    }
    particles->dropParticles = drop;
    particles->landParticles = land;
    platform::Ref<StickerBookDropParticles> ref(particles);
    for (const char* key : kDropStickers) {
        kit::LoadPictureFor(particles, key, [ref](std::shared_ptr<platform::Sprite> s) {
            // The picture can arrive after the particles are gone, hence the Ref. A failed load is
            // dropped, so stickerMaterials holds only usable entries, in order of arrival, and may
            // have fewer than the keys listed.
            if (!ref || !s) return;
            auto material = platform::Material::Create("sticker");
            material->mainTexture = s->texture();
            ref->stickerMaterials.push_back(material);
        });
    }
    return particles;
}

GameObject* BuildStickerBookStep(Transform* parent) {
    GameObject* root = GameObject::Create("StickerBookGame", parent);
    StickerBookGameView* step = AddStickerBookGame(root);
    GameObject* content = GameObject::Create("Content", root->transform());
    // The lookup is not checked for null: it relies on AddStickerBookGame having put a kit::Game
    // on the root, so that call must come first.
    root->GetComponent<kit::Game>()->gameContent = content;

    GameObject* holder = GameObject::Create("BookParent", root->transform());
    GameObject* bookObject = GameObject::Create("Book", holder->transform());
    auto* entrance = bookObject->AddComponent<StickerBookEntrance>();
    step->book = entrance;
    // The entrance gets the template's name, not a book, so the real book is not built as part of
    // this step.
    entrance->stickerBookPrefab = StickerBook::kTemplate;
    // As with a sticker, the scale is on the pictures and not on this object, so the collider
    // includes it: about 8.0 by 5.3 units.
    bookObject->AddComponent<platform::BoxCollider2D>()->size = {12.0f * kCoverScale, 8.0f * kCoverScale};
    Transform* b = bookObject->transform();

    GameObject* masked = GameObject::Create("MaskedGroup", b);
    entrance->maskedGroup = masked->transform();

    platform::SpriteRenderer* back = Picture(b, "Back", "", "Default", -3, {0.0f, 0.0f, 0.2f}, kCoverScale);
    back->gameObject()->SetActive(false);
    entrance->nbBackRenderer = back;
    platform::SpriteRenderer* flip =
        Picture(b, "Flip", "", "Default", kCoverOrder, {0.0f, 0.0f, -0.1f}, kCoverScale);
    // Flip has the same place, scale and order as Cover, so the entrance can swap one for the
    // other without a visible jump. It waits inactive, while Cover is active but blank until its
    // picture loads.
    flip->gameObject()->SetActive(false);
    entrance->animSpriteRenderer = flip;
    platform::SpriteRenderer* cover =
        Picture(b, "Cover", "", "Default", kCoverOrder, {0.0f, 0.0f, -0.1f}, kCoverScale);
    entrance->mainSpriteRenderer = cover;
    GameObject* mask1 = GameObject::Create("Mask1", b);
    // The masks are scaled like the cover so that a cover-sized mask picture lines up with it.
    // They get no sprite here.
    mask1->transform()->SetLocalScale({kCoverScale, kCoverScale, 1.0f});
    entrance->spriteMask1 = mask1->AddComponent<platform::SpriteMask>();
    GameObject* mask2 = GameObject::Create("Mask2", b);
    mask2->transform()->SetLocalScale({kCoverScale, kCoverScale, 1.0f});
    entrance->spriteMask2 = mask2->AddComponent<platform::SpriteMask>();

    GameObject* label = GameObject::Create("ChildName", b);
    // Nearer than the cover, which is at -0.1, and one sorting order above it, so the name reads
    // on top.
    label->transform()->SetLocalPosition({0.35f, 1.05f, -0.2f});
    platform::TextMesh* text =
        kit::TextChild(label->transform(), "Text", 6.0f, Color::White(), {5.5f, 1.2f}, kCoverOrder + 1);
    text->enableAutoSizing = true;
    text->fontSizeMin = 3.0f;
    text->fontSizeMax = 6.0f;
    entrance->childName = label;
    entrance->particles = BuildDropParticles(b);

    // The two loads below may finish in either order and after the book is gone, so both callbacks
    // go through this reference and check it first.
    platform::Ref<StickerBookEntrance> ref(entrance);
    kit::LoadPictureFor(entrance, "stickerbook_cover", [ref](std::shared_ptr<platform::Sprite> s) {
        StickerBookEntrance* e = ref.get();
        if (!e) return;
        e->mainSprite = s;
        // The landing squash: the same cover, a little wider and flatter.
        e->downSprite = s;
        if (platform::SpriteRenderer* c = e->mainSpriteRenderer.get()) {
            // A cover that already has a sprite keeps it.
            if (!c->sprite) c->sprite = s;
        }
        std::vector<std::shared_ptr<platform::Sprite>> frames = MakeFlipFrames(s);
        if (!frames.empty()) {
            if (e->sprites.empty()) {
                e->sprites = std::move(frames);
            } else {
                // Here the inside page came first and is the one sprite in the list. It is moved
                // behind the 19 flip frames, giving the same 20 as when the cover loads first and
                // the page is appended afterwards.
                frames.push_back(e->sprites.back());
                e->sprites = std::move(frames);
            }
        }
    });
    kit::LoadPictureFor(entrance, "stickerbook_page_1", [ref](std::shared_ptr<platform::Sprite> s) {
        if (!ref) return;
        // The inside back of the book is the last frame.
        ref->sprites.push_back(s);
    });
    return root;
}

const platform::TemplateRegistrar kStepTemplate(StickerBookGameView::kTemplate, BuildStickerBookStep);

// ---- the book's own scene: the book, straight to its pages

void BuildSceneStickerBook() { platform::Templates::Instantiate(StickerBook::kTemplate); }

// The book is made without a parent and without the cover step above, so this scene has no
// entrance animation from StickerBookEntrance.
const platform::SceneRegistrar kSceneStickerBook("SceneStickerBook", BuildSceneStickerBook);

}  // namespace
