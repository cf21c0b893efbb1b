// Glints and twitches at random intervals.
#include "characters/StarsGroup.h"

#include "characters/TransformTweens.h"
#include "core/RandomUtil.h"

using namespace platform;

// A world glint starts shrunk to 0.75 and hidden, which is the pose DoShine grows it from. A
// canvas image is left as it is, with its x scale recorded.
void Star::Awake() {
    if (SpriteRenderer* s = shine.get()) {
        s->transform()->SetLocalScale({0.75f, 0.75f, 1});
        s->gameObject()->SetActive(false);
    } else if (GameObject* img = shineImage.get()) {
        baseScale = img->transform()->localScale().x;
    }
}

// The world glint takes precedence: it is shown, grown to full size in 0.125 s, then hidden and
// shrunk again for the next call. The canvas image pulses up by a quarter and back instead, and is
// left active.
void Star::DoShine() {
    if (SpriteRenderer* s = shine.get()) {
        Transform* t = s->transform();
        s->gameObject()->SetActive(true);
        // The callback runs after this call has returned, so it holds a Ref and tests it.
        Ref<SpriteRenderer> glint(s);
        chartween::ScaleLocal(t, {1, 1, 1}, 0.125f).OnComplete([glint] {
            if (SpriteRenderer* g = glint.get()) {
                g->gameObject()->SetActive(false);
                g->transform()->SetLocalScale({0.75f, 0.75f, 1});
            }
        });
        return;
    }
    GameObject* img = shineImage.get();
    if (!img) return;
    img->SetActive(true);
    Transform* t = img->transform();
    const float s = t->localScale().x;
    // Taken again at each call as the size to return to: an image at 0.8 grows to 1.0 and goes
    // back to 0.8.
    baseScale = s;
    Ref<Star> self(this);
    chartween::ScaleLocal(t, {s * 1.25f, s * 1.25f, 1}, 0.075f).OnComplete([self, t] {
        if (Star* star = self.get()) chartween::ScaleLocal(t, {star->baseScale, star->baseScale, 1}, 0.075f);
    });
}

void StarsGroup::Start() {
    // The list is rebuilt from the children, so entries set beforehand are dropped.
    stars.clear();
    for (Star* s : GetComponentsInChildren<Star>(true)) stars.emplace_back(s);
    StartRoutine(DoStarsAnim(RandomUtil::RandomFloatInRange(0, playInterval)));
    if (!bigStars.empty()) StartRoutine(DoBigStarsAnim(0.75f));
}

Routine StarsGroup::DoStarsAnim(float dly) {
    co_await Wait(dly);
    while (isPlaying) {
        // An empty list skips the glint but keeps the loop alive.
        if (!stars.empty()) {
            const int i = RandomUtil::RandomIntInRange(0, static_cast<int>(stars.size()));
            if (Star* s = stars[static_cast<size_t>(i)].get()) s->DoShine();
        }
        co_await Wait(RandomUtil::RandomFloatInRange(0.25f, playInterval));
    }
}

Routine StarsGroup::DoBigStarsAnim(float dly) {
    co_await Wait(dly);
    while (isPlaying && !bigStars.empty()) {
        const int n = static_cast<int>(bigStars.size());
        int pick = RandomUtil::RandomIntInRange(0, n);
        // Redraws so that the same star does not twitch twice running. The cap matters with a
        // single star, where each draw repeats and the loop would not end.
        for (int tries = 0; pick == previousStar && tries < 21; ++tries)
            pick = RandomUtil::RandomIntInRange(0, n);
        previousStar = pick;
        const float side = RandomUtil::RandomFloatInRange(0, 1);
        float angle = RandomUtil::RandomFloatInRange(25, 45);
        if (side >= 0.5f) angle = -angle;
        if (Transform* t = bigStars[static_cast<size_t>(pick)].get()) {
            Ref<Transform> star(t);
            chartween::RotateLocalZ(t, angle, 0.25f).OnComplete([star] {
                if (Transform* s = star.get()) chartween::RotateLocalZ(s, 0, 0.25f);
            });
        }
        // The opening wait doubles as the longest pause: Start passes 0.75, giving pauses between
        // 0.25 and 0.75 s.
        co_await Wait(RandomUtil::RandomFloatInRange(0.25f, dly));
    }
}
