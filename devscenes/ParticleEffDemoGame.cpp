// The particle demo game.

#include "devscenes/ParticleEffDemoGame.h"

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Touchable.h"
#include "devscenes/ParticleTester.h"
#include "devscenes/SpriteTweens.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Await.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Text.h"

ParticleTester* ParticleEffDemoGame::TesterOf(const platform::Component* c) {
    return c ? c->GetComponent<ParticleTester>() : nullptr;
}

void ParticleEffDemoGame::SetButtonLabel(platform::ui::Button* button, const std::string& label) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<platform::ui::Text>(true)) text->text = label;
}

void ParticleEffDemoGame::GameInit() {
    BaseGame::GameInit();
    for (auto* system : GetComponentsInChildren<platform::ParticleSystem>()) system->Stop(false);
    if (platform::GameObject* holder = testHolder.get()) holder->SetActive(false);
    ChangeBackground();
    ChangePart();
    for (const auto& tile : answerTiles)
        if (GameTile* t = tile.get()) t->homePosition = t->transform()->localPosition();
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Subscribe(this, &ParticleEffDemoGame::HandleTouch);
}

void ParticleEffDemoGame::GameStart() {
    BaseGame::GameStart();
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Subscribe(this, &ParticleEffDemoGame::OnDragStart);
        events->DragRelease.Subscribe(this, &ParticleEffDemoGame::OnDragRelease);
    }
}

void ParticleEffDemoGame::ChangeBackground() {
    platform::Log::Info("BG");
    const int count = static_cast<int>(bgs.size());
    if (count == 0) {
        // Nothing to step through: the number would run on past every index.
        platform::Log::Warning("ParticleEffDemoGame has no backgrounds to show");
        currentBG = 0;
        return;
    }
    currentBG += 1;
    if (currentBG >= count || currentBG < 0) currentBG = 0;
    for (int i = 0; i < count; ++i)
        if (platform::GameObject* bg = bgs[static_cast<size_t>(i)].get()) bg->SetActive(i == currentBG);
    SetButtonLabel(bgButt.get(), "BG " + std::to_string(currentBG));
}

std::string ParticleEffDemoGame::SetEntry(const std::vector<std::string>& list, const char* what) const {
    if (currentParts >= 0 && currentParts < static_cast<int>(list.size()))
        return list[static_cast<size_t>(currentParts)];
    platform::Log::Warning(std::string("ParticleEffDemoGame has no ") + what + " particles for set " +
                           std::to_string(currentParts));
    return {};
}

void ParticleEffDemoGame::ChangePart() {
    const int count = static_cast<int>(dragPartPrefabs.size());
    if (count == 0) {
        platform::Log::Warning("ParticleEffDemoGame has no particle sets to show");
        currentParts = 0;
        return;
    }
    currentParts += 1;
    if (currentParts >= count || currentParts < 0) currentParts = 0;
    const std::string dragKey = dragPartPrefabs[static_cast<size_t>(currentParts)];
    const std::string popKey = SetEntry(popPartPrefabs, "pop");
    const std::string expKey = SetEntry(expPartPrefabs, "exploder");
    for (const auto& tile : answerTiles)
        if (ParticleTester* tester = TesterOf(tile.get())) tester->SetParts(dragKey, popKey);
    if (ParticleTester* tester = TesterOf(exploder.get())) tester->SetParts(expKey, expKey);
    SetButtonLabel(ptButt.get(), "PT " + std::to_string(currentParts));
}

void ParticleEffDemoGame::HandleTouch(Touchable* t) {
    ParticleTester* tester = TesterOf(t);
    if (tester && tester->isExploder) tester->PlayPop();
}

void ParticleEffDemoGame::OnDragStart(Draggable* tile) {
    if (ParticleTester* tester = TesterOf(tile)) tester->PlayDrag();
    if (GameTile* t = tile ? tile->GetComponent<GameTile>() : nullptr) t->PlayTileSound("");
}

void ParticleEffDemoGame::OnDragRelease(Draggable* tile) {
    if (!tile) return;
    if (ParticleTester* tester = TesterOf(tile)) tester->StopDrag();
    auto* own = tile->GetComponent<platform::Collider2D>();
    GameAnswerArea* area = answerArea.get();
    auto* target = area ? area->GetComponent<platform::Collider2D>() : nullptr;
    if (own && target && own->IsTouching(target)) {
        StartRoutine(FakeCorrect(platform::Ref<Draggable>(tile)));
    } else if (GameTile* t = tile->GetComponent<GameTile>()) {
        t->DoResetPosition();
    }
}

platform::Routine ParticleEffDemoGame::FakeCorrect(platform::Ref<Draggable> tile) {
    if (!tile) co_return;
    GameManager* hub = kit::Existing<GameManager>();
    if (MonkeyController* active = hub ? hub->activeMonkey.get() : nullptr) active->DoYesAnim(0);
    AnimationUtil::SmallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f, nullptr);
    if (ParticleTester* tester = TesterOf(tile.get())) tester->PlayPop();
    GameAnswerArea* area = answerArea.get();
    platform::SpriteRenderer* box = nullptr;
    if (area) {
        tile->transform()->SetPosition(area->transform()->position());
        if (platform::GameObject* graphic = area->answerBoxGraphic.get())
            box = graphic->GetComponent<platform::SpriteRenderer>();
    }
    platform::Ref<platform::SpriteRenderer> boxRef(box);
    if (box) devscenes::FadeSprite(box, 0.0f, 0.5f);
    co_await platform::Wait(1.7f);
    if (!tile) co_return;
    if (ParticleTester* tester = TesterOf(tile.get())) tester->StopPop();
    co_await platform::Wait(0.3f);
    if (!tile) co_return;
    if (GameTile* t = tile->GetComponent<GameTile>()) t->DoResetPosition();
    if (platform::SpriteRenderer* b = boxRef.get()) devscenes::FadeSprite(b, 1.0f, 0.3f);
}

void ParticleEffDemoGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void ParticleEffDemoGame::ShowTut() {
    BaseGame::ShowTut();
    GameTile* first = answerTiles.empty() ? nullptr : answerTiles.front().get();
    GameAnswerArea* area = answerArea.get();
    if (!first || !area) {
        // No tile or no area to point at: hand the game straight back.
        EndTut();
        return;
    }
    platform::Ref<ParticleEffDemoGame> self(this);
    TutorialHandDrag(first->transform()->position(), area->transform()->position(), 0.0f, true, [self] {
        if (self) self->EndTut();
    });
}

platform::Routine ParticleEffDemoGame::GameEndDelayed(float delay) {
    co_await platform::Wait(delay);
    GameEnd();
}

void ParticleEffDemoGame::GameEnd() { BaseGame::GameEnd(); }

void ParticleEffDemoGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    RemoveListeners();
}

void ParticleEffDemoGame::OnDestroy() { RemoveListeners(); }

void ParticleEffDemoGame::RemoveListeners() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->ObjectTouched.Unsubscribe(this, &ParticleEffDemoGame::HandleTouch);
        events->DragStart.Unsubscribe(this, &ParticleEffDemoGame::OnDragStart);
        events->DragRelease.Unsubscribe(this, &ParticleEffDemoGame::OnDragRelease);
    }
}

void ParticleEffDemoGame::BuildAnswerSet() {
    answerSetObjects.clear();
    for (const auto& tile : answerTiles) {
        GameTile* t = tile.get();
        if (!t || t->transform()->childCount() == 0) continue;
        answerSetObjects.emplace_back(t->transform()->GetChild(0)->gameObject());
    }
}
