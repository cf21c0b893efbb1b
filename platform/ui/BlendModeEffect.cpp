// Blend-mode effect: maps the mode onto the renderer's material blend.
#include "platform/ui/BlendModeEffect.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace platform {

void BlendModeEffect::Apply(bool on) {
    Renderer* r = GetComponent<Renderer>();
    if (!r) return;
    applied_ = blendMode;
    const BlendMode wanted =
        on && blendMode == BlendEffectMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    static bool told = false;  // once per run: every background of a pack may use the same mode
    if (on && (blendMode == BlendEffectMode::Multiply || blendMode == BlendEffectMode::Screen) && !told) {
        told = true;
        Log::Info("BlendModeEffect: Multiply and Screen are drawn as Normal (first on " + ToString() + ")");
    }
    const bool isDefault = !r->sharedMaterial || r->sharedMaterial->blend == BlendMode::Alpha;
    if (wanted == BlendMode::Alpha && isDefault) return;  // nothing to change: keep the shared material
    if (r->sharedMaterial && r->sharedMaterial->blend == wanted) return;
    r->material()->blend = wanted;
}

void BlendModeEffect::OnEnable() { Apply(true); }
void BlendModeEffect::OnDisable() { Apply(false); }

void BlendModeEffect::Update() {
    if (blendMode != applied_) Apply(true);
}

}  // namespace platform
