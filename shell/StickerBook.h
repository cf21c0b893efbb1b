#pragma once
// The sticker book at the end of every run: a pick row of new stickers, the tray of stickers the
// player owns but has not placed, and a strip of pages the child scrolls with two arrows and sticks
// stickers on. Every change reaches the save file through UserManager.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalScrollSnap.h"
#include "platform/ui/RectTransform.h"
#include "shell/StickerData.h"

class Draggable;
class Sticker;
class StickerBookNavButton;
class StickerBookPage;
class StickerOption;
class TutorialHand;

class StickerBook : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTemplate = "StickerBook";
    static constexpr const char* kStickerTemplate = "Sticker";
    static constexpr const char* kOptionTemplate = "StickerOption";
    static constexpr const char* kPageTemplate = "StickerBookPage";
    static constexpr int kDefaultMaxStickersPerPage = 30;
    static constexpr int kFirstPageCount = 4;
    static constexpr float kScrollSpeed = 12.0f;       // units per second at multiplier 1
    static constexpr float kMaxScrollFrame = 1.0f;     // seconds of one frame's scroll at most
    static constexpr float kTrayEntryScale = 0.6f;     // stash entries
    static constexpr float kNewEntryScale = 0.75f;     // an entry made for a new id
    static constexpr float kChosenEntryScale = 0.9f;   // the entry the chosen sticker flies into
    static constexpr float kOptionStagger = 0.4f;      // seconds between two pick-row pops
    static constexpr float kOptionFirstDelay = 0.35f;  // before the first pop

    // ---- what the book decides, kept apart so that the rules can be checked on their own
    // The pick row's ids taken in turn from the shuffled list; the id awarded last is passed over.
    static std::vector<std::string> PickRowIds(const std::vector<std::string>& shuffled,
                                               const std::string& lastAwarded, int count);
    // A local coordinate as the save file keeps it: to 0.01, halves to the even neighbour.
    static float RoundToHundredths(float v);
    // Whether a page holding these records takes one more sticker; the sticker being moved (its serial
    // number, when it already lies on the page) does not count against the room.
    static bool PageHasRoom(const std::vector<StickerData>& page, int maxPerPage,
                            std::optional<int> movingNum = std::nullopt);
    // The one stacking rule: a new or moved sticker goes on top, at the highest order of the other
    // stickers of the page plus one.
    static int NextStackOrder(const std::vector<StickerData>& page,
                              std::optional<int> movingNum = std::nullopt);
    // The page number the book opens at: the last moved sticker's page when the book has it, else
    // the nearest page that exists.
    static int ClampPage(int page, int pageCount);
    // One frame of holding an arrow: the strip's change of x.
    static float ScrollStep(bool forward, float multiplier, float frameSeconds);

    // ---- template values
    platform::Ref<platform::ui::Canvas> uiCanvas;
    platform::Ref<platform::ui::CanvasGroup> uiCanvasGroup;
    std::shared_ptr<platform::Sprite> standardPaperSprite;
    platform::Color bgColor = platform::Color::White();
    // The pictures of the pages (page n shows picture n modulo their number), drawn on the paper.
    std::vector<std::string> pageArtKeys;
    platform::Ref<platform::GameObject> nameTag;
    platform::Ref<platform::TextMesh> name;
    platform::Ref<platform::GameObject> pickBanner;
    std::vector<platform::Ref<platform::GameObject>> stickerOptions;
    std::string stickerOptionPrefab = kOptionTemplate;
    platform::Ref<platform::ui::RectTransform> trayContainer;
    platform::Ref<platform::BoxCollider2D> trayCollider;
    platform::Ref<platform::ui::RectTransform> carouselParent;
    platform::Ref<platform::ui::RectTransform> stickerAnimatingContainer;
    std::string stickerPrefab = kStickerTemplate;
    std::vector<platform::Ref<platform::SpriteRenderer>> initialBgSprites;
    std::string tutorialHandPrefab = "TutorialHand";
    float trayHiddenY = -400.0f;  // the tray's anchored y while it is out of view

    // ---- state
    platform::Ref<platform::GameObject> paperBG;
    std::vector<platform::Ref<platform::Transform>> carouselTransforms;
    std::vector<platform::Ref<StickerOption>> placeableStickers;
    platform::Ref<StickerOption> draggingStickerOption;
    platform::Ref<TutorialHand> tutorialHand;
    bool checkForIdle = false;
    float currentTimeIdle = 0.0f;
    float timeForIdle = 15.0f;
    bool backTutorialShown = false;
    bool initialStickerPlaced = false;
    bool trayShown = false;  // the tray has slid up; only then does it take stickers
    std::vector<std::string> shuffledStickerIds;

    // ---- page strip: template values
    platform::Ref<platform::Transform> bookPages;
    std::string stickerBookPage = kPageTemplate;
    platform::Ref<platform::Transform> activePageContainer;
    platform::Ref<platform::BoxCollider2D> viewportCollider;
    platform::Ref<StickerBookNavButton> prevArrow;
    platform::Ref<StickerBookNavButton> nextArrow;
    platform::Ref<platform::GameObject> prevSideDrag;
    platform::Ref<platform::GameObject> nextSideDrag;

    // ---- page strip: state
    platform::Ref<platform::Transform> prevPageContainer;
    platform::Ref<platform::Transform> nextPageContainer;
    std::map<int, platform::Ref<StickerBookPage>> loadedBookPages;
    int numPages = 0;
    float screenWidth = 0.0f;
    bool smallBook = false;
    int currentPage = 0;
    int startScreen = 0;
    int prevPage = 0;
    int queuedPageView = -1;
    bool checkViewportCollisions = false;
    bool scrollAhead = false;
    std::map<int, std::vector<platform::Ref<Sticker>>> stickerReferences;
    std::vector<platform::Ref<Sticker>> currentStickers;
    bool arrowsFading = false;

    // ---- notifications and operations
    void StickerChosen(StickerOption* sticker);
    void StickerDragStart(StickerOption* sticker);
    void DragStart(Draggable* dragging);
    void DragRelease(Draggable* dragging);
    void HandleStickerChosen(StickerOption* sticker) { StickerChosen(sticker); }
    void HandleStickerDragStarted(StickerOption* sticker) { StickerDragStart(sticker); }
    void HandleDragStart(Draggable* d) { DragStart(d); }
    void HandleDragRelease(Draggable* d) { DragRelease(d); }

    platform::Routine ShowMainElements();
    platform::Routine ChosenStickerResolve(platform::Ref<StickerOption> sticker, int newIdx);
    platform::Routine NoStickerResolve();
    platform::Routine DelayedExitTutorial(float dly, bool doBounce);
    platform::Routine RemoveStickerCo(platform::Ref<StickerOption> toDestroy);

    void HandleStickerPageFull();
    void UpdatePageStickers(int page, Sticker* updated, int prevOrder);
    void AddStickerToCarousel(const std::string& stickerId);
    void RemoveStickerFromCarousel(const std::string& stickerID);
    float TutorialHandTap(platform::Vector3 targetLocation, float delay, bool hideAfter, bool stayDown,
                          Callback callback = nullptr, bool dontResetPos = false);
    void LoadTutorial();
    // The first page leaves the closed book's mask once the book has opened.
    void ChangeBGMask();
    void ClearEventListeners();

    // ---- page strip
    void AddBG(platform::Transform* parent);
    void SetupStickerPage(int pageNum, platform::Transform* pageTransform, bool setFaded);
    void SetPageSpritesVisible(platform::GameObject* bookPage);
    void FadePageSprites(platform::GameObject* bookPage);
    void SetPageInView(int pageNum);
    void SetPageInViewSingleCount(int pageNum);
    void SetPageOutOfView(int /*pageNum*/) {}
    void UpdateActivePages(int pageNum, bool lowPageCount);
    void UpdatePagePos(bool forward, float acceleartionMultiplier);
    void ResetHold();
    void ScrollAhead();
    platform::Routine RevealArrowsCo();
    platform::Routine ArrowFadeOutCo();
    platform::Routine ArrowFadeInCo();
    void RevealArrows();
    void FadeOutArrows();
    void FadeInArrows();
    void SetArrowPositions();
    void ToggleNavEnabled(bool isEnabled);

    // The page built for this number, or null.
    StickerBookPage* LoadedPage(int pageNum) const;
    // The owned-sticker table: the active player's stash itself.
    std::map<std::string, int32_t>& OwnedStickers();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeEvents();
    // The strip's first layout around the page opened first.
    void InitialLayout();
    // Fills the page opened first from the save file, then lays out the strip.
    void FillFirstPage();
    // A page container at this strip position (x in world units), registered and filled.
    StickerBookPage* BuildPage(int pageNum, float worldX);
    void ShowPageArt(StickerBookPage& page);
    StickerBookPage* MakePageContainer(int pageNum, platform::Vector3 localPosition, bool setFaded);
    // The tray's entries from the stash, made once per book.
    void EnsureTray();
    StickerOption* MakeTrayEntry(const std::string& id, float scale);
    void SlideTrayUp();
    void RevealPages();
    // The gate opens once the book is revealed, so stickers already on the page can be moved.
    void EnableInput();
    // The snap list takes the tray list (in order, as its children) and, with `jump`, goes to an item.
    void RefreshSnapItems(bool jump, int index);
    platform::ui::HorizontalScrollSnap* Snap() const;
    // Where a sticker released here would stick: the touching page whose centre is nearest.
    StickerBookPage* TargetPageFor(const Sticker& s) const;
    bool TrayContains(const Sticker& s) const;
    // Re-parents a dropped sticker to its page, rounds its place and remembers it; returns the place.
    platform::Vector2 StickToPage(Sticker& s, platform::Transform* container);
    // Reads the saved orders of a page's stickers back into what is drawn.
    void SyncDrawnOrders(int page);
    void ApplyStackOrder(Sticker& s, int stackOrder);
    void ShowDraggingOption();
    void ForgetSticker(Sticker* s);
    void OnFirstPlacement();
    void PlayVoice(const std::string& key);
    float ScreenLeft() const;
    float ScreenRight() const;

    bool subscribed = false;
    bool trayBuilt = false;
    bool chosen = false;         // a pick-row offer has been taken
    bool pagesRevealed = false;  // stickers arriving later fade in by themselves
    platform::Ref<platform::Component> switchedOffRaycaster;
};
