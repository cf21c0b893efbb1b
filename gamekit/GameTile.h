#pragma once
// An answer tile: the thing a child taps or drags. Holds a value (number, text, character, equation,
// picture key, shape or colour name), shows it, speaks it and glides back to its home position. The plain
// tile has no value of its own; the subclasses differ in the kind of value they show.

#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class GameAnswerArea;
class ParticlesGameTile;

class GameTile : public platform::Component {
public:
    using Callback = std::function<void()>;

    // Seconds per world unit of the glide home (20 units a second).
    static constexpr float kResetSecondsPerUnit = 0.05f;

    platform::Vector3 homePosition;  // local position the tile returns to
    platform::Vector3 homeRotation;  // Euler degrees; written and read by the games only
    bool isCorrect = false;
    platform::Ref<GameAnswerArea> correctAnswerArea;
    platform::Tween resetTween;   // the glide home under way; a drag on the tile kills it
    bool defaultInitial = false;  // take homePosition from the local position at creation
    platform::Ref<ParticlesGameTile> particles;
    float tileSoundDelay = 0.0f;   // kept for the templates; the tile's own operations do not read it
    float tileSoundLength = 1.0f;  // as above

    GameTile() = default;

    // ---- virtual operations, in slot order (the creation step is Awake)
    virtual std::string GetStringValue();
    virtual void OnEnter() {}
    virtual void SetValue(int n, bool correct);
    virtual void SetValue(int equationLeft, int equationRight, char equationOperator, bool correct);
    virtual void SetValue(const std::string& s, bool correct, Callback callback = nullptr);
    virtual void SetValue(char s, bool correct);
    virtual void DoResetPosition(Callback onComplete = nullptr);
    // Speaks `value`; the tile classes with a value of their own speak that one when `value` is empty.
    virtual void PlayTileSound(const std::string& value);
    virtual void PlayTouchSound();

protected:
    void Awake() override;

    // Plays a voice key once at volume 1.
    static void PlayVoiceKey(const std::string& key);
};
