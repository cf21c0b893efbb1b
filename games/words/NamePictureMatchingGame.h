#pragma once
// Word-to-picture matching: three pictures on the left, their words shuffled on the right; the child
// pulls a line from a picture to its word (or from a word to its picture). A right match stays joined
// by a yellow line, a wrong one shakes both tiles; three matches end the game.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "gamekit/Word.h"
#include "games/words/NamePictureMatchingGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"

class BaseClipArtController;
class DragConnectTile;
class Draggable;
class GameFrameBox;
class ParticlesGameTile;
class WhirlwindAnim;

class NamePictureMatchingGame : public BaseGame, public NamePictureMatchingGameView {
public:
    static constexpr const char* kPrompt = "Match the word to the picture";
    static constexpr const char* kPromptClip = "v_inst_match_the_word_to_the_picture";
    static constexpr const char* kWhirlSound = "whirl 02";
    static constexpr const char* kMatchPraise = "v_praise_thats_a_match_2";
    static constexpr int kPairCount = 3;

    // ---- template values
    platform::Ref<WhirlwindAnim> entranceAnim;
    std::vector<platform::Ref<platform::Transform>> introContainers;
    std::vector<platform::Ref<platform::Transform>> imageSlots;
    std::vector<platform::Ref<platform::Transform>> wordSlots;
    platform::Ref<GameFrameBox> puzzleFrame;
    platform::Ref<ParticlesGameTile> dragParticles;
    std::string clipArtPrefab;
    std::string wordPrefab;

    // ---- run-time state
    std::vector<WordPtr> answerOptions;
    platform::Ref<platform::AudioSource> whirlLoop;
    float minX = 0.0f;
    float maxX = 0.0f;

    // ---- BaseGame operations replaced here
    void HandleIdle() override;
    void ClearEventListeners() override;
    // Does not run the base step: no simple back button, no GameInit event.
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void ShowTut() override;
    void ExitGameFromButton() override;

    void OnDragStart(Draggable* tile);
    void OnDrag(platform::Vector3 dragPos);
    void OnDragRelease(Draggable* tile);
    void OnDragCollide(Draggable* tile);
    void EntrancesComplete();

    // The word a tile stands for: a picture's word or a word tile's text ("" for anything else).
    std::string WordOf(const platform::GameObject* tile) const;
    bool IsPicture(const platform::GameObject* tile) const;
    bool IsWordTile(const platform::GameObject* tile) const;

protected:
    void Update() override;
    void OnDestroy() override;
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    platform::Routine BuildPuzzleCo();
    platform::Routine WhirlSoundCo();
    platform::Routine RevealCo();
    platform::Routine CorrectCo();
    platform::Routine WrongCo();
    void Listen(bool on);
    void ClearTiles();
    void SpeakTile(const platform::GameObject* tile);
    void StopWhirl();
    DragConnectTile* ConnectOf(const platform::GameObject* tile) const;

    bool listening = false;
};
