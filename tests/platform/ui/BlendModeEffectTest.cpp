// Blend-mode effect: an additive sprite draws additively while the effect is on, and only that
// sprite's material changes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/BlendModeEffect.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Two sprites start on one shared material and only the first gets the effect, so a change made on
// the shared material itself would show. After a step the blend is read twice: through the
// renderer, which must be Additive, and through the material pointer kept here, which must still
// be Alpha.
TEST(BlendModeEffectTest, AdditiveWhileEnabledOnItsOwnMaterial) {
    testing_support::TestEngine engine;
    auto shared = Material::Create("shared");
    GameObject* a = GameObject::Create("glow");
    auto* ra = a->AddComponent<SpriteRenderer>();
    ra->sharedMaterial = shared;
    GameObject* b = GameObject::Create("plain");
    b->AddComponent<SpriteRenderer>()->sharedMaterial = shared;

    auto* effect = a->AddComponent<BlendModeEffect>();
    effect->blendMode = BlendEffectMode::Additive;
    engine.Step();
    EXPECT_EQ(BlendMode::Additive, ra->sharedMaterial->blend);
    EXPECT_EQ(BlendMode::Alpha, shared->blend);

    effect->SetEnabled(false);
    // Read with no step in between: switching the effect off puts the blend back at once.
    EXPECT_EQ(BlendMode::Alpha, ra->sharedMaterial->blend);

    effect->blendMode = BlendEffectMode::Multiply;  // drawn as normal
    effect->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(BlendMode::Alpha, ra->sharedMaterial->blend);
    EXPECT_NE(nullptr, a->GetComponent<BlendModeEffect>());
}

}  // namespace
}  // namespace platform
