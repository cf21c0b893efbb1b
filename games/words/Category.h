#pragma once
// One picture category of the categories game (animals, food, ...): its name, the instruction shown and
// spoken, the pictures that belong to it and the categories whose pictures serve as wrong cards. The
// template names its pictures and clips by asset key; LoadAssets fetches them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/words/CategoryGameOption.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Category : public platform::Component {
public:
    std::string name;
    std::string instruct;
    std::shared_ptr<platform::Sprite> sprHint;
    std::vector<std::shared_ptr<platform::Sprite>> images;
    std::vector<std::shared_ptr<platform::AudioClip>> voiceFiles;  // optional, matched to images by index
    std::vector<platform::Ref<Category>> wrongAnswerCats;
    std::shared_ptr<platform::AudioClip> instructClip;
    std::shared_ptr<platform::AudioClip> praiseClip;
    int imageIndex = 0;

    // The template's references into the asset pack.
    std::vector<std::string> imageKeys;
    std::string sprHintKey;
    std::string instructClipKey;
    std::string praiseClipKey;
    bool loadComplete = false;  // every asset of LoadAssets has answered, found or not

    void ShuffleAll();
    void Shuffle();
    // The next picture, wrapping round; an empty option (with a warning) when there are no pictures.
    CategoryGameOption GetNextOption();
    // The next picture of a random wrong-answer category; empty (with a warning) when there is none.
    CategoryGameOption GetNextWrong();

    // Loads what the keys name, in key order; a key the asset index does not list is skipped with a
    // warning. onDone runs once everything has answered.
    void LoadAssets(std::function<void()> onDone = nullptr);

private:
    void Answered();
    int pending_ = 0;
    std::vector<std::function<void()>> onDone_;
};
