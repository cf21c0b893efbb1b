// The spelling answer box: its states, its hint, its letter; its template.

#include "games/words/SpellingGameAnswerAreaLetter.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

// Drives one answer box through its states by switching three child views: the box, the line and
// the finished letter. SetState applies a state at once or through a timed routine, and both ways
// end in CompleteStateChange, which hides the three views and then shows what the new state needs.
// Awake reads the full scales of the line and the box where those are set, because the reveals
// flatten a view to zero and tween it back up to them. The builder at the end assembles the parts
// and registers them as a template.
void SpellingGameAnswerAreaLetter::Awake() {
    currentState = BoxStates::Off;
    if (hintLetter) hintLetter->gameObject()->SetActive(false);
    if (inactiveView) baseScaleLine = inactiveView->transform()->localScale().y;
    if (answerBox) baseScaleBox = answerBox->transform()->localScale().y;
}

void SpellingGameAnswerAreaLetter::SetCorrectLetter(const std::string& letter) {
    correctLetter = letter;
    if (hintLetter) hintLetter->text = letter;
    if (completedLetter) completedLetter->text = letter;
}

void SpellingGameAnswerAreaLetter::SetState(BoxStates newState, float delay) {
    if (delay > 0.0f) {
        // Each delay runs on its own, so changes land in the order their times run out, not in the
        // order of the calls.
        StartRoutine(StateChangeDelay(newState, delay));
    } else {
        CompleteStateChange(newState);
    }
}

platform::Routine SpellingGameAnswerAreaLetter::StateChangeDelay(BoxStates newState, float delay) {
    co_await platform::Wait(delay);
    CompleteStateChange(newState);
}

// Hides the three views first, so a state can be entered from any other without knowing which one
// came before. The hint letter is not part of that reset: it stays as it was until Answered hides
// it.
void SpellingGameAnswerAreaLetter::CompleteStateChange(BoxStates newState) {
    currentState = newState;
    if (answerBox) answerBox->SetActive(false);
    if (inactiveView) inactiveView->SetActive(false);
    if (completedLetter) completedLetter->gameObject()->SetActive(false);
    // Only Disabled switches the whole object off. This comes before the switch so that the
    // reveals work on an object that is already on again.
    gameObject()->SetActive(newState != BoxStates::Disabled);
    switch (newState) {
        case BoxStates::Disabled:
            break;
        case BoxStates::Off:
            if (answerBox) {
                // In Off the box is present but fully transparent; RevealActive has to set the
                // colour back to white.
                answerBox->SetActive(true);
                if (auto* sprite = answerBox->GetComponent<platform::SpriteRenderer>())
                    sprite->color = platform::Color(0, 0, 0, 0);
            }
            break;
        case BoxStates::Inactive:
            RevealInactive();
            break;
        case BoxStates::Active:
            RevealActive();
            break;
        case BoxStates::Answered:
            // No case here clears this flag again, so it outlasts a later change of state.
            isAnswered = true;
            if (hintLetter) hintLetter->gameObject()->SetActive(false);
            if (completedLetter) completedLetter->gameObject()->SetActive(true);
            break;
    }
}

void SpellingGameAnswerAreaLetter::RevealInactive() {
    if (!inactiveView) return;
    inactiveView->SetActive(true);
    platform::Transform* t = inactiveView->transform();
    const platform::Vector3 s = t->localScale();
    // Only x is flattened, so the line grows sideways. The target was read from the holder's y
    // scale, which this tween leaves alone, so it fits only while the holder's x and y scales are
    // meant to be equal.
    t->SetLocalScale(platform::Vector3(0.0f, s.y, s.z));
    platform::DOScaleX(t, baseScaleLine, 0.2f);
}

void SpellingGameAnswerAreaLetter::RevealActive() {
    if (answerBox) {
        answerBox->SetActive(true);
        if (auto* sprite = answerBox->GetComponent<platform::SpriteRenderer>())
            sprite->color = platform::Color::White();
        platform::Transform* t = answerBox->transform();
        const platform::Vector3 s = t->localScale();
        // The box opens in height only. Its target comes from Awake rather than from the scale
        // read here, which may be zero or halfway when the box is revealed again.
        t->SetLocalScale(platform::Vector3(s.x, 0.0f, s.z));
        platform::DOScaleY(t, baseScaleBox, 0.2f);
    }
    kit::services().playOneShot("low_pop", 0.8f, nullptr, 0.0f, 1.0f);
    if (hintEnabled) ShowHint(0.0f);
}

void SpellingGameAnswerAreaLetter::ShowHint(float delay) {
    if (hintShown || !hintLetter) return;
    hintShown = true;
    hintLetter->gameObject()->SetActive(true);
    // Transparent before the tween starts, so the letter stays unseen through the delay instead of
    // flashing up in white.
    hintLetter->color = platform::Color(1, 1, 1, 0);
    kit::TweenColor(hintLetter.get(), platform::Color::White(), 1.0f).SetDelay(delay);
}

// ---- template: a white rounded box over a short thick line; the hint and the answer in Andika ----

namespace {
constexpr float kBoxSide = 2.2f;
constexpr float kLetterSize = 19.0f;
// The hint is the ink letter, faint: its material takes the colour down to a pale violet.
constexpr platform::Color kHintInk = platform::Color::FromBytes(0xB9, 0xAE, 0xE0);

platform::GameObject* BuildAnswerBox(platform::Transform* parent) {
    platform::GameObject* root =
        platform::GameObject::Create(SpellingGameAnswerAreaLetter::kTemplate, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(kBoxSide, kBoxSide);
    auto* box = root->AddComponent<SpellingGameAnswerAreaLetter>();
    platform::SpriteRenderer* picture =
        kit::PictureChild(root->transform(), "Box", "tile_square", {}, kBoxSide / 2.0f, 0);
    // Both fields name the picture child, not the root, so switching answerBox off leaves the root
    // and its collider on.
    box->answerBox = picture->gameObject();
    box->answerBoxGraphic = picture->gameObject();
    // The line grows by its holder's scale, so the holder stays square and the bar inside is long.
    platform::GameObject* lineHolder = platform::GameObject::Create("Line", root->transform());
    // Half a side down is the lower edge, y = -1.1; the bar's x scale below is 2.2 * 0.8 = 1.76.
    lineHolder->transform()->SetLocalPosition({0.0f, -kBoxSide / 2.0f, 0.0f});
    platform::SpriteRenderer* line = kit::PictureChild(lineHolder->transform(), "Bar", "", {}, 1.0f, 0);
    line->sprite = kit::WhiteSprite();
    line->color = kit::kInk;
    line->transform()->SetLocalScale(platform::Vector3(kBoxSide * 0.8f, 0.18f, 1.0f));
    box->inactiveView = lineHolder;
    box->bottomBorder = lineHolder->transform();
    box->hintLetter =
        kit::TextChild(root->transform(), "Hint", kLetterSize, platform::Color::White(), {2.0f, 2.0f}, 2);
    // The tint sits in a material of its own because ShowHint tweens the text colour to white and
    // would overwrite a tint kept there.
    box->hintLetter->sharedMaterial = platform::Material::Create("SpellingHint");
    box->hintLetter->sharedMaterial->color = kHintInk;
    box->completedLetter =
        kit::TextChild(root->transform(), "Letter", kLetterSize, kit::kInk, {2.0f, 2.0f}, 2);
    if (platform::GameObject* sparkle =
            platform::Templates::Instantiate("ParticlesGameTile", root->transform()))
        box->particles = sparkle->GetComponent<ParticlesGameTile>();
    return root;
}

const platform::TemplateRegistrar kAnswerBoxTemplate(SpellingGameAnswerAreaLetter::kTemplate, BuildAnswerBox);
}  // namespace
