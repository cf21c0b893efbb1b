#pragma once
// The tracing game: one figure (a digit, a lower-case letter or a shape, by topic) shown as a black
// silhouette that turns into a white outline; every stroke is shown with a dotted line, then the child
// traces them in order with the tracer. The hand shows the active stroke when the child is idle; at the
// end the figure takes the topic colour, the target is spoken and the figure bounces.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/shapes/TracingGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class DottedLine;
class DragTracer;
class TraceableObject;

class TracingGame : public BaseGame, public TracingGameView {
public:
    using Action = std::function<void()>;

    static constexpr float kFigureDrop = 2.0f;  // local y the figure is lowered by when it arrives
    static constexpr float kSilhouetteScale = 0.35f;
    static constexpr float kRevealScale = 1.1f;
    static constexpr float kHintHandSpeed = 8.0f;
    // The reveal waits this long past its delay for a figure that has not arrived, then gives up.
    static constexpr float kFigureWaitSeconds = 5.0f;
    static constexpr const char* kIntroLoop = "intro find games loop";

    // ---- fields, in their order (template values marked)
    std::string dottedLine;  // template key of the dotted line
    platform::Ref<DottedLine> activeDottedLine;
    int activeDemoPathIndex = 0;
    platform::Vector2 tracerStart;
    platform::Color colorTobble;   // template
    platform::Color colorQuenna;   // template
    platform::Color colorFerrick;  // template
    platform::Ref<platform::AudioSource> introLoop;
    bool introCompleted = false;

    // ---- BaseGame operations replaced here
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void ShowTut() override;

    // ---- own operations
    platform::Routine startSoundLoop();
    platform::Routine RevealPuzzle();
    platform::Routine DoTutorialLine(float delay);
    platform::Routine ResetTutorial(float delay);
    void ShowPathStep(int pathIndex, Action onComplete);
    void ShowCurrentPath();
    void ShowAllRemainingPaths();
    void ShowNextInRemainingPaths();
    void ActivateDrag();
    void GameResolve();

    // True once the figure request has failed or the figure turned out unusable.
    bool FigureFailed() const { return figureFailed_; }

protected:
    void Update() override;

private:
    void ChooseTarget();
    void OnFigureLoaded(platform::GameObject* figure);
    // Logs why and ends the game without a figure, so the run goes on.
    void EndWithoutFigure(const std::string& why);
    void StopIntroLoop();

    bool figureFailed_ = false;
};
