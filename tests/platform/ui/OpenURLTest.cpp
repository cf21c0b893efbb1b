// Web links: only http(s) addresses with a host go out, headless runs only log them, and the
// backend's browser call gets exactly the address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/OpenURL.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Checks the address filter by itself through a table, then the whole path of OpenURL: filter,
// headless check, handler. A recording handler shows which addresses get through, and the engine
// log shows why the others did not.
TEST(OpenURLTest, OnlyWebAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/support", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/\n", false},
        {"https://exa`mple`.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.web, IsWebURL(c.url)) << c.url;
    // Every character here is acceptable, so the length of 3020 alone causes the refusal.
    EXPECT_FALSE(IsWebURL("https://example.org/" + std::string(3000, 'a')));
}

TEST(OpenURLTest, HeadlessRunsLogTheAddressAndNeverCallTheBrowser) {
    testing_support::TestEngine engine;
    std::vector<std::string> opened;
    SetOpenURLHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(OpenURL("https://example.org/privacy"));
    // A headless call still returns true, so callers see success although the handler was not run.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(engine.log().Contains(LogLevel::Info, "https://example.org/privacy"));

    engine.engine().headless = false;  // a windowed run
    EXPECT_TRUE(OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "not an http(s) link"));
    // A single entry proves that neither the headless call nor the file address reached the
    // handler.
    EXPECT_EQ((std::vector<std::string>{"https://example.org/privacy"}), opened);

    // A handler that returns false makes OpenURL return false too and log a warning.
    SetOpenURLHandler([](const std::string&) { return false; });
    EXPECT_FALSE(OpenURL("https://example.org/support"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "could not open the browser"));
    // Removes the test's handler before the test ends.
    SetOpenURLHandler(nullptr);
}

}  // namespace
}  // namespace platform
