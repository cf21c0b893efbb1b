// The hub's back-button hint and the play stop before the way back to the topics.

#include <exception>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "gamekit/Game.h"
#include "gamekit/TutorialHand.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"
#include "shell/HomeButton.h"

namespace {

constexpr float kModeScale = 1.1f;
const platform::Vector2 kHandTarget{49.0f, -1.4f};

// A hand on the UI canvas moves by its anchored position; a hand in the world by its local one.
platform::Vector2 AnchoredOf(platform::Transform* t) {
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(t)) return rect->anchoredPosition();
    return {t->localPosition().x, t->localPosition().y};
}

void SetAnchored(platform::Transform* t, platform::Vector2 p) {
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(t)) {
        rect->SetAnchoredPosition(p);
    } else {
        t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    }
}

TutorialHand* HandOf(platform::GameObject* backTutorial) {
    return backTutorial ? backTutorial->GetComponentInChildren<TutorialHand>(true) : nullptr;
}

}  // namespace

void GameManager::RememberBackButtonRest() {
    if (backButtonRestKnown || !backButton) return;
    backButtonRestKnown = true;
    platform::Transform* t = backButton->transform();
    backButtonRestPosition = AnchoredOf(t);
    backButtonRestScale = t->localScale();
}

void GameManager::RestoreBackButtonRest() {
    if (!backButtonRestKnown || !backButton) return;
    platform::Transform* t = backButton->transform();
    platform::Tweens::Kill(t);
    SetAnchored(t, backButtonRestPosition);
}

void GameManager::BounceBackButton(float initialScale) {
    if (!backButton) return;
    // A bounce that starts while another moves the button would take its raised height as the rest.
    RestoreBackButtonRest();
    AnimationUtil::SmallRectTransformBounce(backButton->gameObject(), 0.75f, 1.1f, 0.75f, 0.0f, nullptr,
                                            nullptr, initialScale);
}

void GameManager::DoBackTutorial(bool doBounce) {
    if (SoundManager* sound = SoundManager::instance())
        sound->PlayOneShot("v_button_return_to_game_2", 1.0f, nullptr, 0.0f, 1.0f);
    RememberBackButtonRest();
    if (doBounce) {
        const bool loopRuns =
            tutorialLoop && platform::IsRoutineRunning(tutorialLoop) && !tutorialLoopWindingDown;
        BounceBackButton((loopRuns ? kModeScale : 1.0f) * backButtonRestScale.y);
        inTutorialMode = true;
        StartTutorialLoop();
        return;
    }
    TutorialHand* hand = HandOf(backTutorial.get());
    if (!hand) {
        platform::Log::Warning("GameManager has no back-button hand to show the way out");
        return;
    }
    backTutorial->SetActive(true);
    hand->ShowUp();
    platform::Ref<TutorialHand> handRef(hand);
    platform::Ref<platform::GameObject> tutorialRef = backTutorial;
    platform::Transform* handTransform = hand->transform();
    platform::Ref<platform::Transform> moved(handTransform);
    platform::Sequence s = platform::Sequence::Create();
    s.Append(platform::Tween::To<platform::Vector2>(
                 [moved] { return moved ? AnchoredOf(moved.get()) : platform::Vector2{}; },
                 [moved](platform::Vector2 p) {
                     if (moved) SetAnchored(moved.get(), p);
                 },
                 kHandTarget, 1.25f)
                 .SetTarget(handTransform));
    s.AppendCallback([handRef] {
        if (handRef) handRef->DoTap(0.0f, 1, true);
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([handRef] {
        if (handRef) handRef->FadeOut(0.0f, true);
    });
    s.AppendInterval(0.5f);
    s.OnComplete([handRef, tutorialRef] {
        if (handRef) SetAnchored(handRef->transform(), {handRef->startPos.x, handRef->startPos.y});
        if (tutorialRef) tutorialRef->SetActive(false);
    });
}

void GameManager::SetTutorialMode() {
    RememberBackButtonRest();
    inTutorialMode = true;
    StartTutorialLoop();
}

void GameManager::StartTutorialLoop() {
    if (tutorialLoop && platform::IsRoutineRunning(tutorialLoop)) {
        // A loop still bouncing carries on; one already winding down makes way for a new one.
        if (!tutorialLoopWindingDown) return;
        platform::StopRoutine(tutorialLoop);
    }
    tutorialLoopWindingDown = false;
    tutorialLoop = StartRoutine(TutorialModeCo());
}

platform::Routine GameManager::TutorialModeCo() {
    if (!backButton) co_return;
    platform::Ref<HomeButton> button = backButton;
    platform::DOScale(button->transform(), backButtonRestScale * kModeScale, 0.125f);
    co_await platform::Wait(0.25f);
    // The test comes before each wait, so one more bounce can follow the end of the mode.
    while (inTutorialMode) {
        co_await platform::Wait(2.0f);
        if (!button) co_return;
        BounceBackButton(kModeScale * backButtonRestScale.y);
    }
    tutorialLoopWindingDown = true;
    co_await platform::Wait(1.0f);
    if (!button) co_return;
    RestoreBackButtonRest();
    platform::DOScale(button->transform(), backButtonRestScale, 0.25f);
    tutorialLoopWindingDown = false;
}

void GameManager::DisabledTutorialMode() {
    inTutorialMode = false;
    if (TutorialHand* hand = HandOf(backTutorial.get()))
        SetAnchored(hand->transform(), {hand->startPos.x, hand->startPos.y});
    if (backTutorial) backTutorial->SetActive(false);
}

void GameManager::StopPlay() {
    // Each stop is tried on its own: a character or game that fails to stop must not keep the
    // child from the topics, nor keep the other one running.
    if (MonkeyController* monkey = activeMonkey.get()) {
        try {
            monkey->StopAll();
        } catch (const std::exception& e) {
            platform::Log::Warning(std::string("Stopping the character failed: ") + e.what());
        }
    }
    if (kit::Game* game = activeGame.get()) {
        try {
            game->ExitGameFromButton();
        } catch (const std::exception& e) {
            platform::Log::Warning(std::string("Leaving the game failed: ") + e.what());
        }
        if (activeGame) activeGame->StopAllRoutines();
    }
}

void GameManager::SilenceMusic() {
    // Quietly: a run without music (tests, a bare scene) is no fault.
    if (!platform::FindObjectOfType<MusicManager>(true)) return;
    if (MusicManager* music = MusicManager::instance()) music->silenceMusic();
}
