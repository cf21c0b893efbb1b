#pragma once
// The intro row of the number-blocks game: five single blocks, one for each number from 1 to 5, that hop
// while the game slides in and then fly onto the groups (the game drives both).

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class AnimBlocks : public platform::Component {
public:
    static constexpr const char* kTemplate = "AnimBlocks";

    std::vector<platform::Ref<platform::GameObject>> blocks;  // entry i shows the number i + 1

protected:
    void Start() override;
};
