#pragma once
// The character's player with dress-up: a dressing pass that loads the chosen items and textures and puts
// them on the clothing layers, and a frame display that leaves those layers to the pass.

#include <cstdint>

#include "characters/AnimController.h"
#include "characters/Monkey.h"
#include "platform/time/Routine.h"

class MonkeyAnimController : public AnimController {
public:
    MonkeyAnimController();

    platform::Ref<Monkey> monkey;

    // A new pass replaces one still waiting for its loads.
    void StartApplyClothing();
    void SetSpriteToFrame(platform::SpriteRenderer* spr, const DataLayerFrame& nextF,
                          const DataLayerFrame& prevF, float offset, int zOrder,
                          bool initializeLayout = false) override;

private:
    platform::Routine ApplyClothing();
    void PutOnClothes(Monkey& m);

    platform::RoutineHandle pass_;
    uint64_t passId_ = 0;
};
