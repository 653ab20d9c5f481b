/*
 * Checks that only http and https addresses are handed to xdg-open, that refusals and failed
 * starts are logged, and that a launched child process is reaped. The address tests replace the
 * launcher with a recorder that keeps each argument list, so its exact shape can be compared. The
 * last two tests call the real launcher directly, once with a program that does not exist and once
 * with sh.
 */
#include "platform/device/WebBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../prefs/TempDir.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

class WebBrowserTest : public ::testing::Test {
  protected:
    WebBrowserTest() {
        log.SetStderrEnabled(false);
        log.SetSink([this](LogLevel level, std::string_view m) {
            // Lower levels are left out so that ordinary messages cannot upset the exact counts in
            // the tests.
            if (level >= LogLevel::Warning) problems.emplace_back(m);
        });
    }
    // Records what would have been started instead of starting it.
    WebBrowser::Spawner Recorder(bool succeed = true) {
        // The lambda holds this, so a browser using it must not outlive the fixture. The error
        // text is filled in only on failure.
        return [this, succeed](const std::vector<std::string>& argv, std::string& error) {
            spawned.push_back(argv);
            if (!succeed) error = "xdg-open: No such file or directory";
            return succeed;
        };
    }

    Log log;
    std::vector<std::string> problems;
    std::vector<std::vector<std::string>> spawned;
};

const struct {
    std::string url;
    bool allowed;
} kUrls[] = {
    {"https://carline.example/privacy", true},
    {"http://carline.example/terms?lang=en#top", true},
    {"HTTPS://Carline.Example/", true},
    {"http://a", true},
    {"https://例子.测试/页面", true},
    {"https://x.example/$(touch%20pwned);`id`|&&", true},  // harmless: never seen by a shell
    {"", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:player@example.com", false},
    {"ftp://files.example/", false},
    {"httpx://a", false},
    {"http:/a", false},
    {"http://", false},
    {"https://", false},
    {"https:///path", false},
    {"https://?q", false},
    {" https://a", false},
    {"--help https://a", false},
    {"https://a b", false},
    {"https://a\n--new-window", false},
    {"https://a\t", false},
    {std::string("https://a\0b", 11), false},
    {"https://a\x7f", false},
    {"https://a/" + std::string(9000, 'x'), false},
};

TEST_F(WebBrowserTest, OnlyWebAddressesReachTheBrowserAsOneArgument) {
    for (const auto& c : kUrls) {
        // Cut short so the entry of 9010 characters does not flood a failure message.
        SCOPED_TRACE(c.url.substr(0, 60));
        // Both lists belong to the fixture and would otherwise carry over from the previous
        // address.
        spawned.clear();
        problems.clear();
        WebBrowser browser(log, Recorder());
        EXPECT_EQ(WebBrowser::IsAllowedUrl(c.url), c.allowed);
        EXPECT_EQ(browser.Open(c.url), c.allowed);
        if (c.allowed) {
            ASSERT_EQ(spawned.size(), 1u);
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_TRUE(problems.empty());
        } else {
            EXPECT_TRUE(spawned.empty());
            EXPECT_EQ(problems.size(), 1u);
        }
    }
}

TEST_F(WebBrowserTest, FailureToStartIsReportedNotHidden) {
    WebBrowser browser(log, Recorder(false));
    EXPECT_FALSE(browser.Open("https://carline.example/"));
    // ASSERT stops the test here, since reading problems[0] from an empty vector would be
    // undefined.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("No such file"), std::string::npos) << problems[0];
}

TEST_F(WebBrowserTest, SpawnDetachedReportsMissingProgram) {
    std::string error;
    // Success has to mean that the program itself started, not merely that a process was created.
    EXPECT_FALSE(WebBrowser::SpawnDetached({"carline-no-such-program"}, error));
    EXPECT_NE(error.find("carline-no-such-program"), std::string::npos) << error;
}

TEST_F(WebBrowserTest, SpawnDetachedReapsItsChild) {
    test::TempDir dir;
    const auto pidFile = dir / "pid";
    // With sh -c the first extra argument becomes $0, so the path reaches the script without being
    // pasted into its text. $$ is the shell's own pid.
    std::string error;
    // The test's own helper reports its pid; the store under test never involves a shell.
    ASSERT_TRUE(WebBrowser::SpawnDetached({"sh", "-c", "echo $$ > \"$0\"", pidFile.string()}, error))
        << error;

    std::string pid;
    // The child runs on after the call returns, so the test polls, first for the pid and then for
    // the process to vanish. The deadline keeps a failure from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Until the child has written, the read fails and pid stays empty for the next round.
        if (pid.empty()) std::ifstream(pidFile) >> pid;
        // A reaped child disappears from /proc; a zombie would stay.
        if (!pid.empty() && !std::filesystem::exists("/proc/" + pid)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An empty pid would turn the path below into /proc/ itself, which exists, and report a zombie
    // for a child that never gave its pid.
    ASSERT_FALSE(pid.empty());
    EXPECT_FALSE(std::filesystem::exists("/proc/" + pid)) << "child " << pid << " was left a zombie";
}

}  // namespace
}  // namespace platform
