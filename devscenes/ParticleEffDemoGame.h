#pragma once
// A developer game for trying particle sets in play: tiles dragged onto the answer area always count
// as right (nothing is scored), two buttons step through the backgrounds and the numbered particle
// sets, and tapping the exploder bursts it. It never ends by itself.

#include <string>
#include <vector>

#include "devscenes/ParticleEffDemoGameView.h"
#include "gamekit/BaseGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"

class Draggable;
class GameAnswerArea;
class GameTile;
class MonkeyController;
class ParticleTester;
class Touchable;

class ParticleEffDemoGame : public BaseGame, public ParticleEffDemoGameView {
public:
    std::vector<platform::Ref<GameTile>> answerTiles;  // each with a ParticleTester and a Draggable
    platform::Ref<GameTile> exploder;                  // with a ParticleTester (isExploder) and a Touchable
    platform::Ref<GameAnswerArea> answerArea;
    float entranceAnimationDelay = 0.2f;
    platform::Ref<MonkeyController> monkey;
    platform::Ref<platform::GameObject> testHolder;
    std::vector<platform::Ref<platform::GameObject>> bgs;
    int currentBG = 0;
    int currentParts = 7;
    std::vector<std::string> dragPartPrefabs;  // one template per set; the other two lists as long
    std::vector<std::string> popPartPrefabs;
    std::vector<std::string> expPartPrefabs;

    void GameInit() override;
    void GameStart() override;
    void ChangeBackground() override;
    void ChangePart() override;
    void HandleTouch(Touchable* t);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);
    platform::Routine FakeCorrect(platform::Ref<Draggable> tile);
    void HandleIdle() override;
    void ShowTut() override;
    using BaseGame::GameEndDelayed;
    platform::Routine GameEndDelayed(float delay);
    void GameEnd() override;
    void ClearEventListeners() override;
    void BuildAnswerSet();

protected:
    void OnDestroy() override;

private:
    void RemoveListeners();
    static ParticleTester* TesterOf(const platform::Component* c);
    // The set's template of a list, or "" (with a warning) when the list is too short.
    std::string SetEntry(const std::vector<std::string>& list, const char* what) const;
    static void SetButtonLabel(platform::ui::Button* button, const std::string& label);
};
