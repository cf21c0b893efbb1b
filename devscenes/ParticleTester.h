#pragma once
// Beside each tile of the particle demo (and its exploder): holds the tile's current drag and pop
// particle instances, swaps them for another set, and plays or stops them. The exploder also bursts its
// own picture when it pops.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class ParticleTester : public platform::Component {
public:
    platform::Ref<platform::GameObject> drag;  // child at (0, 0, 0)
    platform::Ref<platform::GameObject> pop;   // child at (0, 1, 0)
    bool isExploder = false;

    // Replaces both instances with new ones of these templates (an empty or unknown key makes none).
    void SetParts(const std::string& dragger, const std::string& popper);
    void ClearParticles();
    void PlayDrag();
    void StopDrag();
    void PlayPop();
    void StopPop();

private:
    platform::GameObject* MakeInstance(const std::string& key, const char* what);
    platform::Sequence burst;
};
