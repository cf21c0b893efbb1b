// The struck-out word label.

#include "games/words/ThoughtWord.h"

#include "platform/scene/Transform.h"

// Shows one word as a label that is greyed, hidden or shown by its text colour alone, with a
// separate bar that Start switches off and doCrossOut switches on.
void ThoughtWord::Start() {
    if (crossOut) crossOut->SetActive(false);
}

void ThoughtWord::SetWord(const AnswerWord& aw) {
    if (txt) txt->text = aw.word ? aw.word->word : std::string();
}

void ThoughtWord::doCrossOut() {
    if (txt) txt->color = platform::Color(0.8f, 0.8f, 0.8f, 0.5f);
    if (!crossOut) return;
    crossOut->SetActive(true);
    const float halfWidth = txt ? txt->textBounds().extents.x : 0.0f;
    // A text half-width of 3 gives an x scale of 0.5.
    crossOut->transform()->SetLocalScale(platform::Vector3(halfWidth / 6.0f, 1.0f, 1.0f));
}

void ThoughtWord::hide() {
    if (txt) txt->color = platform::Color(0.8f, 0.8f, 0.8f, 0.0f);
}

void ThoughtWord::reveal() {
    if (txt) txt->color = platform::Color::White();
}
