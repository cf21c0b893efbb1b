// Drift, fade and snap back of an equation tile.

#include "gamekit/TileMoverAnimPath.h"

#include "core/TextColorSetter.h"
#include "gamekit/PathAnimation.h"
#include "platform/random/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Vector3;

// Runs a tile's drift as a chain of tweens. AnimateOnPath records the rest position, colour and
// scale and starts the path, whose onPlay by default calls DoRandoFade. Each fade step builds a
// sequence whose completion calls DoRandoFade again, so the chain goes on while isAnimating holds.
// SnapToStartPosition clears that flag, kills the running tweens and brings the tile back to the
// recorded position and scale.
void TileMoverAnimPath::Awake() {
    // The fade steps begin when the path does; a template that wires its own start keeps it.
    if (PathAnimation* path = GetComponent<PathAnimation>(); path && !path->onPlay) {
        path->onPlay = platform::BoundTo(this, &TileMoverAnimPath::DoRandoFade);
    }
}

void TileMoverAnimPath::RefreshBaseColorFromSetter() {
    if (TextColorSetter* setter = GetComponentInChildren<TextColorSetter>()) baseColor = setter->currentColor;
}

void TileMoverAnimPath::AnimateOnPath(Vector3 startPosition) {
    // Kept as the place to return to; the tile is not moved here. The snap measures it against
    // localPosition, so it must be given in the parent's space.
    finalTargetPosition = platform::Vector2(startPosition.x, startPosition.y);
    if (platform::TextMesh* text = GetComponentInChildren<platform::TextMesh>()) baseColor = text->color;
    // A setter's colour wins; the text's own is the fallback for a tile without one.
    RefreshBaseColorFromSetter();
    baseScale = transform()->localScale().x;
    // Set before DOPlay, because DoRandoFade returns at once while it is false.
    isAnimating = true;
    if (PathAnimation* path = GetComponent<PathAnimation>()) {
        path->DOPlay();
        path->SetDuration(1.0f);
    }
}

void TileMoverAnimPath::DoRandoFade() {
    if (!isAnimating) return;
    RefreshBaseColorFromSetter();
    seq = platform::Sequence::Create();
    seq.SetTarget(transform());
    seq.OnComplete(platform::BoundTo(this, &TileMoverAnimPath::DoRandoFade));
    const float d = platform::Random::Range(0.0f, 1.0f);
    const float t = platform::Random::Range(0.3f, 0.7f);
    fadedist = d;
    if (platform::TextMesh* text = GetComponentInChildren<platform::TextMesh>()) {
        // One random d drives both the fade and the shrink: 0.5 gives alpha 0.7 and, from a base
        // scale of 1, a scale of 0.85. Both are worked out from the recorded base, so steps do not
        // add up.
        const platform::Color faded(baseColor.r, baseColor.g, baseColor.b, 1.0f - 0.6f * d);
        seq.Append(platform::Tween::To<platform::Color>([text] { return text->color; },
                                                        [text](platform::Color c) { text->color = c; }, faded,
                                                        t)
                       .SetTarget(text));
    } else {
        seq.AppendInterval(t);
    }
    const float s = baseScale - 0.3f * d;
    seq.Join(platform::DOScale(transform(), Vector3(s, s, 1.0f), t));
    seq.Play();
    if (PathAnimation* path = GetComponent<PathAnimation>()) path->SetDuration(kDriftLapSeconds);
}

float TileMoverAnimPath::SnapToStartPosition(float snapTimeMult) {
    // Cleared before the kills, so a late DoRandoFade call returns without starting new tweens.
    isAnimating = false;
    seq.Kill();
    platform::Tweens::Kill(transform());
    if (platform::TextMesh* text = GetComponentInChildren<platform::TextMesh>()) platform::Tweens::Kill(text);

    platform::Transform* t = transform();
    const Vector3 here = t->localPosition();
    const float dist = platform::Vector2::Distance(platform::Vector2(here.x, here.y), finalTargetPosition);
    const float dur = kSnapSecondsPerUnit * dist * snapTimeMult;

    auto snap = platform::Sequence::Create();
    snap.SetTarget(t);
    snap.Append(platform::DOLocalMove(t, Vector3(finalTargetPosition.x, finalTargetPosition.y, 0.0f), dur)
                    .SetEase(platform::Ease::InSine));
    snap.Join(platform::DOLocalRotate(t, Vector3(0, 0, 0), dur));
    snap.Append(platform::DOScale(t, 1.1f * baseScale, 0.1f));
    snap.Append(platform::DOScale(t, 0.95f * baseScale, 0.1f));
    snap.Append(platform::DOScale(t, baseScale, 0.1f));
    snap.Play();
    // The three scale steps take 0.3 s, which leaves 0.2 s of margin: a distance of 4 with a
    // multiplier of 1 travels for 0.2 s and returns 0.7.
    return dur + 0.5f;
}
