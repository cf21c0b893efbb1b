#pragma once
// The connect-the-dots game: the child pulls one line from the starred first dot through every dot in
// order, without lifting the finger. The last connection closes the figure, the dots fade and the
// finished picture appears with its spoken name.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/shapes/ConnectTheDotsLayout.h"
#include "games/shapes/ConnectTheDotsView.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class ConnectTheDotsObject;
class Draggable;
class ParticlesGameTile;

class ConnectTheDots : public BaseGame, public ConnectTheDotsView {
public:
    static constexpr int kMaxLetterDots = 26;
    static constexpr float kIntroStopLimit = 5.0f;  // seconds the reveal waits for the intro dots
    // A dot numbered 10 and up: its disc drawn this much larger (its rings half as much), so two digits
    // stand as high as one.
    static constexpr float kTwoDigitDiscScale = 1.3f;

    // ---- template
    std::string gameTilePrefab;
    std::vector<platform::Ref<platform::GameObject>> animatedIntroElems;
    std::string introShapePrefab;
    std::vector<ConnectTheDotsLayout> layouts;
    std::vector<std::string> resolveVocals;  // one clip key per layout, same order
    platform::Ref<platform::SpriteRenderer> targetWhite;
    platform::Ref<platform::SpriteRenderer> spriteOutline;
    int activeLayoutIndex = -1;
    platform::Ref<platform::ParticleSystem> winEffect;
    float introDotYPos[4] = {-6.4f, -7.2f, -6.4f, -5.4f};
    float introDotScales[4] = {1.25f, 0.8f, 1.25f, 1.0f};
    int numStartAnimators = 4;
    int introAnimsStopped = 0;
    platform::Ref<ParticlesGameTile> dragParticles;
    platform::Ref<platform::ParticleSystem> particlesResolve;
    static constexpr const char* lastLayoutKey = "last_connect_the_dots";
    platform::Color colorTobble;
    platform::Color colorQuenna;
    platform::Color targetColor;
    platform::Ref<Draggable> lastWrongTileHit;

    // ---- BaseGame operations replaced here, in slot order
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;

protected:
    void DoWrong(GameTile* tile) override;

public:
    void ShowTut() override;

    // ---- own operations
    platform::Routine GameRevealCo(float dly);
    void TileLayoutComplete();
    void OnDragStart(Draggable* tile);
    void OnDrag(platform::Vector3 dragPos);
    void OnDragRelease(Draggable* tile);
    void OnDragCollide(Draggable* tile);
    platform::Routine ShowGameEnd();

    // The layout drawn when `stored` was chosen last (stored < 0: none); a stored index out of range or
    // a single layout excludes nothing.
    static int PickLayoutIndex(int layoutCount, int stored);
    // The connection after which the praise plays: half the dots, a half going to the even neighbour.
    static int PraiseIndexFor(int dotCount);
    // What is wrong with the game's data for this topic, or empty when it can be played.
    std::string DataProblem(Constants::GAME_CATEGORIES topic) const;
    bool playable() const { return playable_; }

private:
    int IndexOf(const Draggable* dot) const;
    void Listen(bool on);
    bool playable_ = false;
};
