// The window's renderer choice from the asked preference, whether a GPU device exists and the name a
// (stubbed) GL renderer gives: GL only where it is hardware-accelerated, unless asked for outright.
#include <gtest/gtest.h>

#include "platform/backend/sdl/RendererChoice.h"

namespace platform {
namespace {

TEST(RendererChoiceTest, ChoosesByTheGlRendererName) {
    constexpr auto Auto = RendererPreference::Auto;
    constexpr auto Gl = RendererPreference::Gl;
    struct Case {
        RendererPreference asked;
        const char* glName;  // "" when GL could not be made
        bool software;
        const char* reasonHas;
    } cases[] = {
        {Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", true, "llvmpipe"},
        {Auto, "softpipe", true, "software rasteriser"},
        {Auto, "Software Rasterizer (SWRAST)", true, "software rasteriser"},
        {Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, "hardware-accelerated"},
        {Auto, "NVIDIA GeForce GTX 1060/PCIe/SSE2", false, "hardware-accelerated"},
        {Auto, "", true, "could not be made"},
        {Gl, "llvmpipe (LLVM 15.0.6, 256 bits)", false, "asked for gl"},
        {Gl, "", true, "could not be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RendererPreferenceName(c.asked)) + " / '" + c.glName + "'");
        const RendererDecision d = DecideAfterGl(c.asked, c.glName, c.glName[0] ? "" : "no GLX visual");
        EXPECT_EQ(d.software, c.software);
        EXPECT_NE(d.reason.find(c.reasonHas), std::string::npos) << d.reason;
    }
}

TEST(RendererChoiceTest, DecidesWithoutGlWhenItCan) {
    const auto asked = DecideBeforeGl(RendererPreference::Software, true);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->software);
    // With no GPU device, GL could only be a CPU rasteriser: not worth its memory to find out.
    const auto noGpu = DecideBeforeGl(RendererPreference::Auto, false);
    ASSERT_TRUE(noGpu);
    EXPECT_TRUE(noGpu->software);
    EXPECT_FALSE(DecideBeforeGl(RendererPreference::Auto, true)) << "GL must be made to read its name";
    EXPECT_FALSE(DecideBeforeGl(RendererPreference::Gl, false)) << "gl is tried when asked for";
}

TEST(RendererChoiceTest, TheOptionWinsOverTheSettingsKey) {
    struct Case {
        const char* option;
        const char* setting;
        RendererPreference expected;
    } cases[] = {
        {"", "", RendererPreference::Auto},         {"", "software", RendererPreference::Software},
        {"gl", "software", RendererPreference::Gl}, {"auto", "gl", RendererPreference::Auto},
        {"", "vulkan", RendererPreference::Auto},  // a bad key is logged and taken as auto
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveRendererPreference(c.option, c.setting), c.expected)
            << c.option << " / " << c.setting;
    EXPECT_FALSE(ParseRendererPreference("GL"));
}

}  // namespace
}  // namespace platform
