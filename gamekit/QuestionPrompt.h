#pragma once
// The spoken and written question of a game for one topic: texts around the targets on the banner,
// clips around the target clips in the speech queue. A new record has all four empty.

#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

class QuestionPrompt {
public:
    std::string promptTextHead;
    std::string promptTextTail;
    std::shared_ptr<platform::AudioClip> promptHead;
    std::shared_ptr<platform::AudioClip> promptTail;
};
