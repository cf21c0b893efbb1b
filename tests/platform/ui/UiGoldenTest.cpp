// A sample screen of controls (buttons, a disabled button, a dropdown with its list open, text
// fields, a snap row in a masked view) rendered headless and compared with
// tests/golden/ui_sample.png. GAME_UPDATE_GOLDEN=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HorizontalScrollSnap.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::MakeRect;

// A white rounded panel with a soft grey rim, 9-sliced by a 16 pixel border.
std::shared_ptr<Sprite> RoundedPanel() {
    constexpr int n = 64;
    constexpr float radius = 16, rim = 3;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The nearest point of the inner square that runs from 16 to 48 on both axes.
            // Measuring from it gives straight sides and round corners with one formula, since
            // along a side only one coordinate is clamped.
            const float cx = std::clamp(x + 0.5f, radius, n - radius);
            const float cy = std::clamp(y + 0.5f, radius, n - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Alpha falls from 1 to 0 as the distance goes from 15.5 to 16.5, which smooths the
            // corner arcs. The outermost pixels of a straight side are at 15.5 and stay opaque,
            // while the corner pixel, at about 21.9, is clear.
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // Distances above 13 belong to the rim. On a straight side these are 13.5, 14.5 and
            // 15.5, so three pixels get the grey value 209.
            const float shade = d > radius - rim ? 0.82f : 1.0f;
            std::uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * shade);
            p[3] = static_cast<std::uint8_t>(255 * cover);
        }
    }
    auto tex = Texture::Create(n, n, std::move(px), "rounded panel");
    // The border equals the corner radius, so each rounded corner lies wholly in a corner slice
    // and keeps its shape when the panel is stretched.
    return Sprite::Create(tex, Rect{0, 0, n, n}, {0.5f, 0.5f}, 100.0f, Vector4{16, 16, 16, 16},
                          "rounded panel");
}

// Fills the parent except for a margin of 10 at the left and right, so the caller sizes the
// control and the label follows.
Text* Label(Transform* parent, const std::string& text, float size, Color color,
            TextAlignmentOptions align = TextAlignmentOptions::Center) {
    RectTransform* rt = MakeRect("label", parent, {});
    rt->StretchToParent();
    rt->SetOffsetMin({10, 0});
    rt->SetOffsetMax({-10, 0});
    auto* t = Add<Text>(rt);
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->SetColor(color);
    // Keeps the label from taking pointer hits meant for the control it lies on.
    t->raycastTarget = false;
    return t;
}

// The sliced image and the Button share one object, and the label is a child stretched over it.
// The text also serves as the object's name.
Button* PanelButton(Transform* parent, const std::shared_ptr<Sprite>& panel, const std::string& text,
                    Vector2 size, Vector2 pos, Color color) {
    RectTransform* rt = MakeRect(text, parent, size, pos);
    auto* image = Add<Image>(rt);
    image->sprite = panel;
    image->type = Image::Type::Sliced;
    image->SetColor(color);
    Label(rt, text, 24, Color::White());
    return Add<Button>(rt);
}

void BuildSampleScreen() {
    const std::shared_ptr<Sprite> panel = RoundedPanel();
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // The test's 640 x 360 window is half the reference size in both directions, so the width and
    // height ratios agree and the match value does not change the scale.
    scaler->matchWidthOrHeight = 0.5f;
    Transform* root = go->transform();

    RectTransform* background = MakeRect("background", root, {});
    background->StretchToParent();
    Add<Image>(background)->SetColor(Color::FromBytes(250, 243, 226));

    RectTransform* title = MakeRect("title", root, {800, 80}, {0, -60}, {0.5f, 1});
    Label(title, "Grown-ups", 52, Color::FromBytes(70, 60, 90));

    PanelButton(root, panel, "Play", {220, 80}, {-420, 120}, Color::FromBytes(92, 184, 92));
    Button* off = PanelButton(root, panel, "Delete", {220, 80}, {-420, 10}, Color::FromBytes(217, 83, 79));
    off->interactable = false;

    // A text field with its placeholder, one with a name in it.
    for (int i = 0; i < 2; ++i) {
        // The first field sits at y -110 and the second 90 lower, at -200.
        RectTransform* rt = MakeRect("field", root, {360, 64}, {-360, -110 - 90.0f * static_cast<float>(i)});
        auto* image = Add<Image>(rt);
        image->sprite = panel;
        image->type = Image::Type::Sliced;
        auto* field = Add<InputField>(rt);
        field->textComponent = Label(rt, "", 28, Color::FromBytes(60, 60, 60), TextAlignmentOptions::Left);
        field->placeholder =
            Label(rt, "Child's name", 28, Color::FromBytes(170, 170, 170), TextAlignmentOptions::Left);
        field->characterLimit = 12;
        // The limit is already set, so the 16 characters are cut to 12, which leaves "Tom
        // <s>&</s>". The picture thus also covers the limit and tags shown as plain text.
        if (i == 1) field->SetText("Tom <s>&</s> Kim");
    }

    // A dropdown with its list open over the screen.
    RectTransform* drop = MakeRect("month", root, {300, 60}, {40, 180});
    auto* dropImage = Add<Image>(drop);
    dropImage->sprite = panel;
    dropImage->type = Image::Type::Sliced;
    dropImage->SetColor(Color::FromBytes(230, 240, 255));
    auto* dropdown = Add<Dropdown>(drop);
    dropdown->captionText = Label(drop, "", 28, Color::FromBytes(50, 70, 120), TextAlignmentOptions::Left);
    dropdown->AddOptions({"Month", "January", "February", "March", "April", "May", "June", "July"});
    dropdown->maxVisibleItems = 4;
    dropdown->SetValueWithoutNotify(2);
    // Comes after the options, the row limit and the value are set, so the list opens with them.
    // Of the eight options four fit at a time.
    dropdown->Show();

    // A snap row of coloured cards in a masked view; the cards run past both edges.
    RectTransform* view = MakeRect("cards", root, {420, 140}, {330, -200});
    Add<Image>(view)->SetColor(Color::FromBytes(225, 215, 200));
    Add<RectMask2D>(view);
    RectTransform* content = MakeRect("content", view, {0, 140});
    const Color colors[] = {Color::FromBytes(255, 179, 71), Color::FromBytes(119, 190, 240),
                            Color::FromBytes(178, 140, 220), Color::FromBytes(130, 205, 130),
                            Color::FromBytes(250, 130, 150)};
    // Five cards of 180 with gaps of 20 need 980 units, more than twice the 420 of the view, so
    // the mask has something to cut.
    for (const Color& c : colors) {
        RectTransform* card = MakeRect("card", content, {180, 110});
        auto* image = Add<Image>(card);
        image->sprite = panel;
        image->type = Image::Type::Sliced;
        image->SetColor(c);
    }
    auto* snap = Add<HorizontalScrollSnap>(view);
    snap->itemSpacing = 20;
    snap->startingScreen = 2;
}

TEST(UiGoldenTest, SampleScreenMatchesTheCommittedPicture) {
    testing_support::TestEngine engine;
    HeadlessWindow window({"ui golden", 640, 360});
    BuildSampleScreen();
    // Several frames let anything that needs more than one frame settle. Only the last one
    // presented is compared.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        window.Present(RenderSystem::CurrentFrame());
    }
    const SoftwareRenderer& r = window.RenderLastFrame();
    const std::string golden = std::string(GAME_SOURCE_DIR) + "/tests/golden/ui_sample.png";
    const std::string actual = std::string(GAME_BINARY_DIR) + "/ui_sample_actual.png";
    const char* update = std::getenv("GAME_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(r.SavePng(golden));
        // Skips instead of passing, so a run that rewrites the picture does not look like a
        // successful comparison.
        GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    // The namespace is spelled out because plain Image means the UI component here.
    const platform::Image expected = Png::Read(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (run with GAME_UPDATE_GOLDEN=1)";
    // The loop below uses one index for both pixel buffers, so the sizes must agree before it
    // runs.
    ASSERT_EQ(expected.width, r.width());
    ASSERT_EQ(expected.height, r.height());
    int differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); i += 4) {
        // A pixel is judged by its worst colour channel; alpha is left out. A difference of 10
        // still passes and 11 counts, so slight rounding differences do not fail the test.
        int worst = 0;
        for (size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(expected.pixels[i + k] - r.pixels()[i + k]));
        differing += worst > 10;
    }
    // For 640 x 360 this is 230400 / 200 = 1152 pixels.
    const int allowed = r.width() * r.height() / 200;  // 0.5 %
    // The picture of this run is saved only when the comparison fails, to be viewed beside the
    // golden one.
    if (differing > allowed) r.SavePng(actual);
    EXPECT_LE(differing, allowed) << "pixels differ from " << golden << "; this run: " << actual;
}

}  // namespace
}  // namespace platform::ui
