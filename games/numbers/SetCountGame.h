#pragma once
// Counting sets: three sets of copies of one picture, counted one after another; the child drags the
// number tile that matches the count onto the set. The three carriers of the intro whirl with one copy
// each, the reveal sends the first to its set and the others away, to come back one at a time.

#include <array>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "games/numbers/SetCountGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class BaseClipArtController;
class ClipArtLoader;
class Draggable;
class GameAnswerArea;
class GameTile;
class GameTileNumber;
class WhirlwindAnim;

class SetCountGame : public BaseGame, public SetCountGameView {
public:
    // A picture of the counting list: its asset key and the word for more than one of it.
    struct CountPicture {
        const char* key;
        const char* plural;
    };

    // ---- template
    std::vector<platform::Ref<platform::GameObject>> loadingAnswerObjects;  // three, each with a path
    platform::Ref<WhirlwindAnim> entranceAnim;
    // The counting pictures; only those whose picture and spoken plural are in the pack are used.
    std::vector<CountPicture> countPictures;

    // ---- constructor values
    std::vector<int> availNumbersEasy{2, 3, 4, 5};
    std::vector<int> availNumbersMedium{2, 3, 4, 5, 6, 7};
    std::vector<int> availNumbersHard{2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string currentObjectName;

    // ---- run time
    std::string currentObjectPlural;  // what the question and the praise say
    platform::Ref<platform::AudioSource> whirlLoop;
    bool setupComplete = false;

    // ---- BaseGame operations replaced here, in slot order
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;

protected:
    using BaseGame::DoCorrect;  // the base slot stays empty; the game's own DoCorrect names the area
    void DoWrong(GameTile* tile) override;

public:
    void ShowTut() override;
    void ExitGameFromButton() override;

    // ---- own operations
    void DoCorrect(GameTile* tile, GameAnswerArea* targetArea);
    platform::Routine startWhirlLoop();
    platform::Routine GameRevealCo(float dly);
    platform::Routine RevealNextTargetCo(float dly);
    platform::Routine ObjectRevealCo(int answerIndex, float dly);
    platform::Routine SetNextStep();
    platform::Routine DoCorrectCo(GameTile* tile);
    platform::Routine DoWrongCo(GameTile* tile);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

    // Where picture j of a set of `size` sits in its area, and the area's own x.
    struct SetLayout {
        float spacing;
        float pictureScale;
        float areaX;
    };
    static SetLayout LayoutFor(int size);
    static platform::Vector2 PicturePlace(int j, int size);
    // The counting pictures of `countPictures` that the pack can show and speak, in table order.
    std::vector<CountPicture> UsablePictures() const;
    // The plural of a picture's word from the table; the word itself, with a warning, when it is not there.
    std::string PluralOf(const std::string& word) const;
    // The sizes of the three sets: the first three of the difficulty's list, shuffled.
    std::vector<int> PickSetSizes() const;

private:
    platform::Routine SetUpCo();
    void BuildSets(const std::vector<int>& sizes);
    void FitAreaToSet(int i);
    ClipArtLoader* Loader();
    GameTileNumber* TileOf(platform::GameObject* go) const;
    platform::Routine MoveCarrierToSet(int i, float t);
    float CarrierSeconds(int i) const;
};
