// The pattern game's template: the row of six markers, the drop box over the sixth, the answer tiles'
// layout below, the picture captions, the hover paths of the intro and the questions per topic.

#include <cmath>
#include <string>
#include <vector>

#include "core/UtilLayoutGroup.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/SequenceGame.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

// The row sits right of the character: six places 2.55 apart, centred a little right of the middle.
constexpr float kFirstSlotX = -3.8f;
constexpr float kSlotSpacing = 2.55f;
constexpr float kSlotY = 0.9f;
constexpr float kAnswerRowY = -4.7f;
constexpr float kAnswerCell = 2.9f;
constexpr float kLabelSize = 9.0f;

struct TopicQuestion {
    Topic topic;
    const char* text;
    const char* tailVoice;
};

const TopicQuestion kQuestions[] = {
    {Topic::READING, "Which letter comes next?", "v_inst_which_letter_comes_next"},
    {Topic::MATH, "Which number comes next?", "v_inst_which_number_comes_next"},
    {Topic::MISC, "What comes next?", "v_inst_what_comes_next"},
};
constexpr const char* kHeadVoice = "v_inst_look_at_the_pattern";

// A closed loop around `centre`, ending where it starts, so a restarted lap has no jump.
std::vector<Vector3> HoverLoop(Vector3 centre, float rx, float ry) {
    std::vector<Vector3> points;
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kSteps;
        points.emplace_back(centre.x + rx * std::sin(a), centre.y + ry * (1.0f - std::cos(a)), centre.z);
    }
    return points;
}

platform::GameObject* BuildSequenceGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SequenceGame", parent);
    auto* game = root->AddComponent<SequenceGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::PATTERNS;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->tilePrefabChar = "GameTileText";
    game->tilePrefabShape = "GameTileShape";
    game->tilePrefabSet = "GameTileSet";

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* row = platform::GameObject::Create("Row", content->transform())->transform();
    for (int i = 0; i < SequenceGame::kSequenceLength; ++i) {
        platform::GameObject* marker = platform::GameObject::Create("Slot" + std::to_string(i), row);
        marker->transform()->SetLocalPosition(Vector3(kFirstSlotX + kSlotSpacing * i, kSlotY, 0));
        platform::SpriteRenderer* bar = kit::PictureChild(marker->transform(), "Bar", "seq_slot_marker");
        bar->color = platform::Color(1, 1, 1, 0);  // tinted in as the tile lands
        game->sequenceSlots.emplace_back(marker);
    }
    if (platform::GameObject* box = platform::Templates::Instantiate("GameAnswerArea", row)) {
        game->answerArea = box->GetComponent<GameAnswerArea>();
    }

    for (int i = 0; i < 3; ++i) {
        platform::TextMesh* label = kit::TextChild(content->transform(), "Label" + std::to_string(i),
                                                   kLabelSize, kit::kInk, {4.0f, 1.2f}, 3);
        game->resolveLabels.emplace_back(label);
    }

    // Before the reveal the first three tiles drift in loose loops over the row.
    const Vector3 hoverCentres[] = {{-2.6f, -1.6f, -1}, {1.6f, -0.8f, -1}, {5.8f, -1.6f, -1}};
    for (int i = 0; i < 3; ++i) {
        platform::GameObject* holder = platform::GameObject::Create("HoverPath" + std::to_string(i), row);
        auto* path = holder->AddComponent<PathAnimation>();
        path->waypoints = HoverLoop(hoverCentres[i], 0.9f + 0.2f * i, 0.7f);
        game->idlepath.emplace_back(path);
    }

    platform::GameObject* layoutObject = platform::GameObject::Create("AnswerTiles", content->transform());
    layoutObject->transform()->SetLocalPosition(Vector3(kFirstSlotX + 2.5f * kSlotSpacing, kAnswerRowY, -1));
    auto* layout = layoutObject->AddComponent<UtilLayoutGroup>();
    // Cells of equal width whatever the tiles draw while their pictures still load.
    layout->useBoxWidth = true;
    layout->boxSize.extents = Vector3(2.0f * kAnswerCell, 1.0f, 0.0f);
    game->answerTileLayoutObject = layout;

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    for (const TopicQuestion& q : kQuestions) {
        QuestionPrompt prompt;
        prompt.promptTextHead = q.text;
        game->promptsByCategory.Set(q.topic, prompt);
        kit::LoadPromptClip(*game, q.topic, kHeadVoice, true);
        kit::LoadPromptClip(*game, q.topic, q.tailVoice, false);
    }
    return root;
}

const platform::TemplateRegistrar kSequenceTemplate("SEQUENCES", BuildSequenceGame);

}  // namespace
