#pragma once
// A label for one hidden word with a bar that strikes it out once found. The word search marks found
// words in its list text instead; this stays for templates that show one label per word.

#include "games/words/AnswerWord.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class ThoughtWord : public platform::Component {
public:
    platform::Ref<platform::TextMesh> txt;         // template
    platform::Ref<platform::GameObject> crossOut;  // template: the bar

    void SetWord(const AnswerWord& aw);
    // Greys the word and lays the bar over half its width.
    void doCrossOut();
    void hide();
    void reveal();

protected:
    void Start() override;
};
