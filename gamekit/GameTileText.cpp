// Text tiles: show a text, keep its number, speak the value given, the text or the number; their templates.

#include "gamekit/GameTileText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "core/Constants.h"
#include "core/RandomUtil.h"
#include "gamekit/FaceBackdrop.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace {
// A signed 32-bit decimal with optional white space around it and a leading sign.
std::optional<int> ParseWholeNumber(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    // std::from_chars accepts a minus but not a plus, so the plus is dropped first: " +12 " is
    // trimmed to "+12" and read as 12.
    if (begin < end && s[begin] == '+') ++begin;
    // Catches empty text, white space alone and a lone plus.
    if (begin == end) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    // The whole text must be used up: "12a" stops at the a and is refused, and so is 99999999999,
    // which does not fit an int.
    if (ec != std::errc() || ptr != s.data() + end) return std::nullopt;
    return value;
}
}  // namespace

platform::TextMesh* GameTileText::FindText() {
    // The search runs only while no text is held; a template that sets the field itself skips it.
    if (!text) text = gameObject()->GetComponentInChildren<platform::TextMesh>(true);
    return text.get();
}

void GameTileText::Show(const std::string& s) {
    platform::TextMesh* mesh = FindText();
    if (!mesh) return;
    mesh->text = s;
    // The ink depends on the letter shown, so the position is worked out again after each change
    // of text.
    if (centreLetterInk_) PlaceLetterInk();
}

void GameTileText::CentreLetterInk() {
    platform::TextMesh* mesh = FindText();
    // A second call must not get past here: the text may already be shifted, and its shifted
    // height would be stored as home.
    if (!mesh || centreLetterInk_) return;
    centreLetterInk_ = true;
    textHomeY_ = mesh->transform()->localPosition().y;
    PlaceLetterInk();
}

void GameTileText::PlaceLetterInk() {
    platform::TextMesh* mesh = FindText();
    if (!mesh) return;
    platform::Transform* t = mesh->transform();
    platform::Vector3 at = t->localPosition();
    // Starting from the home height each time keeps shifts from adding up when one letter follows
    // another.
    at.y = textHomeY_;
    // Only text of a single byte is shifted; longer text goes back to the home height.
    if (mesh->text.size() == 1) {
        const platform::Bounds ink = mesh->textBounds();
        // The ink's centre is in the text's own units, so its scale converts it to the parent's.
        // With home 0, a centre at 0.3 and scale 1, the text moves to -0.3. Text without ink, such
        // as a space, stays at home.
        if (ink.size().y > 0.0f) at.y -= ink.center.y * t->localScale().y;
    }
    t->SetLocalPosition(at);
}

std::string GameTileText::GetStringValue() {
    // A txt that is set takes precedence over what the mesh shows.
    if (!txt.empty()) return txt;
    platform::TextMesh* mesh = FindText();
    return mesh ? mesh->text : std::string();
}

void GameTileText::SetValue(int n, bool correct) {
    num = n;
    Show(std::to_string(n));
    isCorrect = correct;
}

void GameTileText::SetValue(const std::string& s, bool correct, Callback /*callback*/) {
    // num changes only when the whole text is a number: "12" stores 12, while "12a" is shown but
    // leaves num as it was.
    if (auto n = ParseWholeNumber(s)) num = *n;
    Show(s);
    isCorrect = correct;
}

void GameTileText::SetValue(char s, bool correct) {
    Show(std::string(1, s));
    isCorrect = correct;
}

void GameTileText::RandoColor() {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(std::to_string(RandomUtil::RandomIntInRange(0, 10)));
    if (it == colors.end()) return;
    if (platform::TextMesh* mesh = FindText()) mesh->color = it->second;
}

// The key comes from the first source that applies: the value passed in, then the shown text when
// num is negative, then num itself. Zero counts as a number and is spoken from num.
void GameTileText::PlayTileSound(const std::string& value) {
    std::string key;
    if (!value.empty()) {
        key = kit::services().voiceFileName(value);
    } else if (num < 0) {
        platform::TextMesh* mesh = FindText();
        key = kit::services().voiceFileName(mesh ? mesh->text : std::string());
    } else {
        key = kit::services().voiceFileNameOfNumber(num);
    }
    PlayVoiceKey(key);
}

// ---- templates: a bright rounded tile with the value in Andika ----

namespace {
constexpr float kTileTextSize = 19.0f;

// Builds the body shared by the three text tiles. T must be a component with the text and
// particles fields that are set below.
template <class T>
platform::GameObject* BuildTextTile(const char* name, platform::Transform* parent, platform::Color tint) {
    platform::GameObject* root = kit::MakeTileBody(name, parent, tint);
    auto* tile = root->AddComponent<T>();
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", kTileTextSize, kit::kInk, {1.8f, 2.4f});
    // Words and signs shrink to fit; letters and numbers keep the full size.
    label->enableAutoSizing = true;
    // The size may fall from 19 to 5 to fit the label's box, and the upper limit equals the normal
    // size, so short text is not enlarged.
    label->fontSizeMin = 5.0f;
    label->fontSizeMax = kTileTextSize;
    tile->text = label;
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    kit::AddFaceBackdrop(root, label, tint);
    return root;
}

// The registrar takes a builder that needs only the parent, so each lambda fixes the tile type,
// the object name and the tint.
const platform::TemplateRegistrar kTextTemplate("GameTileText", [](platform::Transform* parent) {
    return BuildTextTile<GameTileText>("GameTileText", parent, kit::kMint);
});
const platform::TemplateRegistrar kLetterTemplate("GameTileLetter", [](platform::Transform* parent) {
    return BuildTextTile<GameTileLetter>("GameTileLetter", parent, kit::kSky);
});
const platform::TemplateRegistrar kNumberTemplate("GameTileNumber", [](platform::Transform* parent) {
    return BuildTextTile<GameTileNumber>("GameTileNumber", parent, kit::kSun);
});
}  // namespace
