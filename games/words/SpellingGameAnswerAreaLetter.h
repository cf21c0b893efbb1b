#pragma once
// One answer box of the spelling game: a line while it waits its turn, an open box when it takes the
// next letter, and the letter itself once answered; a faint hint letter may show in the open box.

#include <string>

#include "gamekit/GameAnswerArea.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class SpellingGameAnswerAreaLetter : public GameAnswerArea {
public:
    static constexpr const char* kTemplate = "SpellingGameAnswerAreaLetter";

    enum class BoxStates { Disabled = 0, Off = 1, Inactive = 2, Active = 3, Answered = 4 };

    platform::Ref<platform::GameObject> answerBox;      // template
    platform::Ref<platform::GameObject> inactiveView;   // template
    platform::Ref<platform::TextMesh> hintLetter;       // template
    platform::Ref<platform::TextMesh> completedLetter;  // template
    int index = 0;
    BoxStates currentState = BoxStates::Off;
    bool hintEnabled = false;
    bool hintShown = false;
    std::string correctLetter;
    float baseScaleLine = 1.0f;
    float baseScaleBox = 1.0f;

    void SetCorrectLetter(const std::string& letter);
    const std::string& GetCorrectLetter() const { return correctLetter; }
    // After `delay` seconds when positive, else at once.
    void SetState(BoxStates newState, float delay);
    void CompleteStateChange(BoxStates newState);
    void RevealInactive();
    void RevealActive();
    // Once per box: the hint letter fades in after `delay`.
    void ShowHint(float delay);

protected:
    void Awake() override;

private:
    platform::Routine StateChangeDelay(BoxStates newState, float delay);
};
