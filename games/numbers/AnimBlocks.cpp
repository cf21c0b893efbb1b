// The intro row: each block takes the colour of its number; the row template.

#include "games/numbers/AnimBlocks.h"

#include <string>

#include "core/Constants.h"
#include "gamekit/DotBounce.h"
#include "games/numbers/NumberBlock.h"
#include "platform/log/Log.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

// Builds a centred row of five blocks and, on Start, gives each the colour listed for its number.
// The builder fills the list from left to right, and Start takes the number from the index alone,
// so the order of the list matters. An entry that is empty or has no NumberBlock is passed over; a
// number without a colour is logged and its block is left as it was.
void AnimBlocks::Start() {
    const auto& colors = Constants::COLORS();
    for (size_t i = 0; i < blocks.size(); ++i) {
        NumberBlock* block = blocks[i] ? blocks[i]->GetComponent<NumberBlock>() : nullptr;
        if (!block) continue;
        auto it = colors.find(std::to_string(i + 1));
        if (it == colors.end()) {
            platform::Log::Warning("No block colour for " + std::to_string(i + 1));
            continue;
        }
        block->SetColor(it->second);
    }
}

// ---- template: five blocks in a row centred on the object, each able to hop ----

namespace {
constexpr int kIntroBlocks = 5;
constexpr float kIntroSpacing = 1.6f;

platform::GameObject* BuildAnimBlocks(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(AnimBlocks::kTemplate, parent);
    auto* row = root->AddComponent<AnimBlocks>();
    for (int i = 0; i < kIntroBlocks; ++i) {
        platform::GameObject* block =
            platform::Templates::Instantiate(NumberBlock::kTemplate, root->transform());
        if (!block) continue;
        block->name = "IntroBlock" + std::to_string(i + 1);
        // i - 2 runs from -2 to 2, which puts the blocks at -3.2, -1.6, 0, 1.6 and 3.2.
        const float x = (static_cast<float>(i) - 0.5f * (kIntroBlocks - 1)) * kIntroSpacing;
        block->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        block->AddComponent<DotBounce>();
        row->blocks.emplace_back(block);
    }
    return root;
}

const platform::TemplateRegistrar kAnimBlocksTemplate(AnimBlocks::kTemplate, BuildAnimBlocks);
}  // namespace
