/*
 * Loads spoken question clips in the background and files them in the game's prompts by topic.
 * Both functions check that the key exists, then give the loader a callback bound to the game.
 * When the clip arrives, the callback reads the topic's prompt, replaces one clip and stores the
 * record back, so its texts and other clip survive.
 */
#include "gamekit/PromptHead.h"

#include <memory>
#include <string>

#include "gamekit/BaseGame.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"

namespace kit {

void LoadPromptClip(BaseGame& game, Constants::GAME_CATEGORIES topic, const std::string& key, bool head) {
    if (!services().assetExists(key)) return;
    BaseGame* owner = &game;
    services().loadAudioClip(
        key, platform::BoundTo(owner, [owner, topic, head](std::shared_ptr<platform::AudioClip> clip) {
            if (!clip) return;
            QuestionPrompt prompt;
            // A topic without a record keeps the empty prompt, and Set then stores one holding
            // only this clip.
            owner->promptsByCategory.TryGetValue(topic, prompt);
            (head ? prompt.promptHead : prompt.promptTail) = std::move(clip);
            owner->promptsByCategory.Set(topic, prompt);
        }));
}

void LoadSharedPromptHead(BaseGame& game, const char* key) {
    if (!services().assetExists(key)) {
        platform::Log::Warning(std::string("Audio Asset does not exist ") + key);
        return;
    }
    BaseGame* owner = &game;
    services().loadAudioClip(key,
                             platform::BoundTo(owner, [owner](std::shared_ptr<platform::AudioClip> clip) {
                                 if (!clip) return;
                                 using Topic = Constants::GAME_CATEGORIES;
                                 for (Topic topic : {Topic::READING, Topic::MATH, Topic::MISC}) {
                                     QuestionPrompt prompt;
                                     owner->promptsByCategory.TryGetValue(topic, prompt);
                                     // Copied, not moved: all three topics share the one clip.
                                     prompt.promptHead = clip;
                                     owner->promptsByCategory.Set(topic, prompt);
                                 }
                             }));
}

}  // namespace kit
