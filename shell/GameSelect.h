#pragma once
// The topic screen, the first screen of the game scene: three notebooks (letters, numbers, shapes)
// drop in one after the other while a voice asks where to start. A tap on one builds the run, loads the
// topic's character and background into the notebook, opens it and hands the character, the background
// and the overlay over to the first game. The controller starts it like a game.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetPreload.h"
#include "core/Constants.h"
#include "core/GenericDictionary.h"
#include "gamekit/BaseGame.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "shell/GameSelectView.h"

class MonkeyButton;
class MonkeyController;
class ParticlesMonkeyTransition;

class GameSelect : public BaseGame, public GameSelectView {
public:
    static constexpr const char* kFirstQuestion = "Where would you like to begin?";
    static constexpr const char* kNextQuestion = "Where would you like to go next?";
    static constexpr float kMiniatureScale = 0.27f;

    platform::Ref<platform::GameObject> prompt;
    GenericDictionary<Constants::GAME_CATEGORIES, std::string> noteBookPrefabs;  // template keys
    std::string bookUnderTextPrefab;
    platform::Vector3 monkeyStartPos;
    platform::Ref<MonkeyController> monkeyAnimator;
    platform::Ref<MonkeyController> previousMonkey;
    platform::Ref<platform::GameObject> activeWatercolorObject;
    int loadsComplete = 0;
    float openDelayOffset = 0.1f;
    std::vector<platform::Ref<platform::SpriteRenderer>> bgSprites;
    std::vector<platform::Ref<platform::SpriteRenderer>> overlaySprites;
    std::vector<platform::Ref<platform::SpriteRenderer>> watercolorSprites;
    std::vector<platform::Ref<platform::SpriteRenderer>> normalSprites;
    std::vector<platform::Ref<platform::SpriteRenderer>> maskedSprites;
    std::vector<platform::Ref<platform::ParticleSystem>> particles;
    platform::Ref<platform::GameObject> oldOverlay;
    std::shared_ptr<platform::Sprite> standardPaperSprite;
    std::shared_ptr<platform::Sprite> texturePaperSprite;
    std::string monkeyTransitionEffectsPrefab;
    std::string overlayPrefab;  // template of a fresh overlay tile, copied from the old one
    platform::Ref<ParticlesMonkeyTransition> activeTransitionEffect;

    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameStart() override;

    void StartSelect();
    void DropInComplete();
    void HandleMonkeyButton(Constants::GAME_CATEGORIES category, MonkeyButton* button);
    void StartDoOpen(MonkeyButton* button);
    void FinishTransition();
    void StartNextGame();
    void GoHome();

    // Assets of the topic's opening decoded ahead and still held (none once the notebook has opened).
    int PreloadedFor(Constants::GAME_CATEGORIES category) const override;

    // The paper picture of a topic (the textured one for shapes); none until it has loaded.
    std::shared_ptr<platform::Sprite> PaperSpriteFor(Constants::GAME_CATEGORIES category) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetAllClickable(bool clickable);
    void PreloadTopics();
    void PreloadFirstGame();
    platform::Routine StartNextGameCo();
    void OnCharacterLoaded(platform::GameObject* character, platform::Ref<MonkeyButton> button);
    void OnBackgroundObjectLoaded(platform::GameObject* bg, platform::Ref<MonkeyButton> button);
    void OnBackgroundLoaded(platform::Ref<MonkeyButton> button);
    void CountLoad(platform::Ref<MonkeyButton> button);
    void CopyPaperInto(MonkeyButton* button, Constants::GAME_CATEGORIES category);
    void CopyOverlayInto(MonkeyButton* button, Constants::GAME_CATEGORIES category);
    void RestoreSortedSprites();

    Constants::GAME_CATEGORIES openingCategory = Constants::GAME_CATEGORIES::NONE;
    bool opened = false;
    // What opening each topic shows, decoded while the notebooks come in; a tap lets the other topics' go.
    std::map<Constants::GAME_CATEGORIES, AssetPreload> topicPreloads;
    AssetPreload openingSounds;
    AssetPreload firstGamePictures;  // held until the topic screen goes, after the first game has come in
};

// The topic screen's own home button: a tap leaves for the home screen.
class GameSelectHomeButton : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    platform::Ref<GameSelect> screen;

    void OnPointerClick(platform::ui::PointerEventData& eventData) override;
};
