#pragma once
// The sticker book on a fresh engine: the default pack, a 1280x720 headless window, the camera the
// game uses (16 units high), the managers the book talks to, and one active player. Helpers open the
// book, run the clock, drag at world points, and take screenshots.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/AssetManager.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "shell/SaveManager.h"
#include "shell/Sticker.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookPage.h"
#include "shell/StickerOption.h"
#include "shell/UserManager.h"
#include "support/TestEngine.h"

namespace book_test {

inline bool HavePack() { return std::filesystem::exists(std::string(GAME_PACK_DIR) + "/catalogue.json"); }

class BookRig {
public:
    static constexpr const char* kPlayer = "Mia";

    BookRig() : window(platform::CreateHeadlessWindow({"book", 1280, 720})) {
        platform::AssetCatalogue::Main().SetPackDir(GAME_PACK_DIR);
        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<platform::Camera>();
        camera->orthographicSize = 8.0f;
        camera->backgroundColor = platform::Color(0.75f, 0.9f, 1.0f, 1.0f);
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        raycaster = cam->AddComponent<platform::Physics2DRaycaster>();
        platform::DontDestroyOnLoad(cam);
        {
            platform::BuildBatch batch;
            managers = platform::GameObject::Create("Managers");
            events = managers->AddComponent<EventManager>();
            input = managers->AddComponent<InputManager>();
            assets = managers->AddComponent<AssetManager>();
            managers->AddComponent<SoundManager>();
            users = managers->AddComponent<UserManager>();
            save = managers->AddComponent<SaveManager>();
            hub = managers->AddComponent<GameManager>();
        }
        if (platform::Templates::Has("PaperBG")) hub->paperBG = "PaperBG";
        Run([&] { return assets->initComplete; }, 10.0f);
        save->InitAndLoad();
        users->AddUserStub(kPlayer);
        users->LoadUser(kPlayer);
    }

    UserData& Player() { return *users->activeUser; }
    float ScreenWidth() const { return 16.0f * camera->aspect(); }

    // Steps frames (letting the asset worker finish) until the predicate holds or the time is up.
    bool Run(const std::function<bool()>& done, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds * 60.0f) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done && done()) return true;
            platform::AssetCatalogue::Main().WaitForWorker();
            engine.Step();
        }
        return done && done();
    }
    void Advance(float seconds) { Run(nullptr, seconds); }

    // Opens the book as its own scene does (straight to the pages) or as the end of a run does (with
    // the pick row), and waits until the opening has finished.
    StickerBook* Open(bool newSticker) {
        hub->newSticker = newSticker;
        platform::GameObject* go = platform::Templates::Instantiate(StickerBook::kTemplate);
        book = go ? go->GetComponent<StickerBook>() : nullptr;
        if (!book) return nullptr;
        if (newSticker) {
            Run([&] { return PickOption(0) && PickOption(0)->isTouchable; }, 4.0f);
        } else {
            Run([&] { return book->checkViewportCollisions; }, 4.0f);
            Advance(0.6f);  // the page's drop into place
        }
        return book;
    }

    StickerOption* PickOption(int i) const {
        if (!book || i >= static_cast<int>(book->stickerOptions.size())) return nullptr;
        platform::GameObject* go = book->stickerOptions[static_cast<size_t>(i)].get();
        return go ? go->GetComponent<StickerOption>() : nullptr;
    }
    StickerOption* TrayEntry(const std::string& id) const {
        for (const auto& t : book->carouselTransforms)
            if (auto* option = t ? t->gameObject()->GetComponent<StickerOption>() : nullptr)
                if (option->stickerID == id) return option;
        return nullptr;
    }
    std::vector<Sticker*> StickersOnPage(int page) const {
        std::vector<Sticker*> out;
        auto it = book->stickerReferences.find(page);
        if (it == book->stickerReferences.end()) return out;
        for (const auto& s : it->second)
            if (s) out.push_back(s.get());
        return out;
    }

    // A finger that goes down on the world point and moves along the others, then lifts.
    void DragWorld(const std::vector<platform::Vector3>& points, int frames) {
        platform::ScriptedInput::DragWorld(points, frames);
        Run([] { return !platform::ScriptedInput::Busy(); }, 10.0f);
        Advance(0.1f);
    }
    // One finger fed straight into the input queue, one frame per step, so every phase is seen.
    void FingerDown(platform::Vector2 screen) { Feed(platform::InputEvent::Type::FingerDown, screen); }
    void FingerMove(platform::Vector2 screen) { Feed(platform::InputEvent::Type::FingerMove, screen); }
    void FingerUp(platform::Vector2 screen) { Feed(platform::InputEvent::Type::FingerUp, screen); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 world) const {
        return camera->WorldToScreenPoint(world);
    }

    // A sticker pulled out of the tray as the option's drag would hand it over, and its release at a
    // world point as its drag would end.
    Sticker* PullOut(const std::string& id) {
        StickerOption* entry = TrayEntry(id);
        if (!entry) return nullptr;
        events->TriggerHandleStickerDragStarted(entry);
        for (Sticker* s : platform::FindObjectsOfType<Sticker>())
            if (!s->transform()->parent() && !s->previouslyPlaced) return s;
        return nullptr;
    }
    void Release(Sticker* s, platform::Vector3 world) {
        if (!s) return;
        s->transform()->SetPosition(world);
        if (auto* drag = s->GetComponent<Draggable>()) drag->DragStop(true);
    }
    // A placed sticker picked up, as a finger on it would.
    void PickUp(Sticker* s) {
        if (auto* drag = s ? s->GetComponent<Draggable>() : nullptr) drag->DragStart();
    }
    Sticker* Placed(int page, int stickerNum) const {
        for (Sticker* s : StickersOnPage(page))
            if (s->stickerNum == stickerNum) return s;
        return nullptr;
    }
    // Records on a page as a loaded save file would hold them: numbers 1.., orders as given.
    void SeedPage(int page, const std::vector<int>& orders, float x0 = -6.0f) {
        auto& list = Player().stickers[page];
        for (int ord : orders) {
            ++Player().stickersPlaced;
            list.emplace_back(platform::Vector2{x0 + 0.5f * static_cast<float>(list.size()), 1.0f}, "sa",
                              Player().stickersPlaced, ord, page);
        }
    }
    void SeedPages(int count) {
        for (int p = 0; p < count; ++p) Player().stickers.try_emplace(p);
    }

    // Screen pixels of a UI element's centre.
    platform::Vector2 ScreenOf(platform::Transform* uiElement) const {
        return camera->WorldToScreenPoint(uiElement->position());
    }

    void Shoot(const std::string& file) {
        engine.Step();
        window->Present(platform::RenderSystem::CurrentFrame());
        window->SaveScreenshot(std::string(GAME_BINARY_DIR) + "/" + file);
    }

    void Feed(platform::InputEvent::Type type, platform::Vector2 screen) {
        platform::InputEvent e;
        e.type = type;
        e.finger = 7;
        e.position = screen;
        platform::Input::Feed(e);
        engine.Step();
    }

    testing_support::TestEngine engine;
    std::unique_ptr<platform::Window> window;
    platform::Camera* camera = nullptr;
    platform::Physics2DRaycaster* raycaster = nullptr;
    platform::GameObject* managers = nullptr;
    EventManager* events = nullptr;
    InputManager* input = nullptr;
    AssetManager* assets = nullptr;
    UserManager* users = nullptr;
    SaveManager* save = nullptr;
    GameManager* hub = nullptr;
    StickerBook* book = nullptr;
};

}  // namespace book_test
