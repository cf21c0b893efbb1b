#pragma once
// The question banner: one line of world text near the top of the screen with the written question.

#include <string>

#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class QuestionPromptArea : public platform::Component {
public:
    // World units from the screen's top edge down to the banner's centre, for every banner.
    static constexpr float Y_DIST_FROM_TOP = 0.85f;

    platform::Ref<platform::TextMesh> textArea;
    bool forcePos = true;  // at creation: empty text, standard height
    float popInScale = 1.15f;

    // Shows the text and lays it out at once, not at the next frame.
    void SetText(const std::string& text);
    void FadeOut();
    // Places the banner at the top, at scale 0, pops it in to popInScale and settles it at 1.
    platform::Routine AnimateBasic();

protected:
    void Awake() override;
    void Start() override;

private:
    float StandardY() const;
};
