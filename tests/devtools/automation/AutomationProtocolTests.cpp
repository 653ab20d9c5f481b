/*
 * Drives the automation protocol both ways it can be reached: whole input streams go through
 * RunAutomation, and single requests go straight to the fixture's server. Successful requests
 * answer with ok true and their own fields, failed ones with ok false and an error text. Frame
 * counts taken before and after show which requests really advanced the game, so a refused request
 * that still ran frames would be noticed.
 */
#include <sstream>

#include "AutomationFixture.h"

namespace carline::test {

using platform::Json;

namespace {

// Reads the output line by line and writes each parsed reply back, so extra spaces in a reply fail
// the comparison. A line that does not parse still adds a null entry, which keeps replies at the
// index of their request.
std::vector<Json> Replies(const std::string& text) {
    std::vector<Json> replies;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        platform::JsonErrors errors;
        auto reply = platform::ParseJson(line, "reply", errors);
        EXPECT_TRUE(reply) << "reply is not JSON: " << line;
        if (reply) {
            EXPECT_EQ(platform::WriteJson(*reply), line) << "replies must be compact";
        }
        replies.push_back(reply.value_or(Json()));
    }
    return replies;
}

}  // namespace

// One reply per line, errors do not stop the loop, quit ends it with code 0
// and leaves the rest of the input unread.
TEST_F(AutomationTest, ServesOneCompactReplyPerLineUntilQuit) {
    std::istringstream in(
        "{\"cmd\":\"step\",\"frames\":3}\n"
        "this is not json\n"
        "\n"
        "[1,2]\n"
        "{\"frames\":1}\n"
        "{\"cmd\":\"fly\",\"id\":7}\n"
        "{\"cmd\":\"step\",\"frames\":2}\r\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"step\",\"frames\":1}\n");
    std::ostringstream out;
    const uint64_t before = host->GetEngine().Time().frameCount;
    EXPECT_EQ(RunAutomation(*host, in, out), 0);

    std::vector<Json> replies = Replies(out.str());
    ASSERT_EQ(replies.size(), 8u) << out.str();
    EXPECT_EQ(replies[0], Json({{"ok", true}, {"frames", 3}}));
    for (int i : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(replies[i]["ok"], false) << i;
        EXPECT_TRUE(replies[i]["error"].is_string() && !replies[i]["error"].get<std::string>().empty()) << i;
    }
    EXPECT_NE(replies[1]["error"].get<std::string>().find("malformed"), std::string::npos);
    EXPECT_NE(replies[5]["error"].get<std::string>().find("fly"), std::string::npos);
    // The id comes back even on a failure, so a client can match the error to its request.
    EXPECT_EQ(replies[5]["id"], 7);
    EXPECT_EQ(replies[6]["ok"], true);
    EXPECT_EQ(replies[7], Json({{"ok", true}}));
    // Only the two steps before quit ran; the line after quit was never read.
    EXPECT_EQ(host->GetEngine().Time().frameCount - before, 5u);
}

TEST_F(AutomationTest, EndOfInputEndsWithExitCodeZero) {
    // The last line counts as a request even when the input ends without a newline.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":1}");  // no final newline
    std::ostringstream out;
    EXPECT_EQ(RunAutomation(*host, in, out), 0);
    EXPECT_EQ(Replies(out.str()).size(), 1u);
}

// Bad arguments are answered with an error naming the problem and change
// nothing.
TEST_F(AutomationTest, RejectsBadArguments) {
    // The mentioned text must occur somewhere in the error message; the full wording is left free.
    struct Case {
        Json request;
        const char* mentions;
    };
    // The rows cover missing, mistyped, negative, fractional and oversized values, and requests
    // the present state cannot serve: the host is headless and no level is open. Paths holding a
    // NUL are built with an explicit length, because a plain literal would end at the NUL and the
    // case would test an ordinary name.
    const Case cases[] = {
        {{{"cmd", "step"}}, "frames"},
        {{{"cmd", "step"}, {"frames", "ten"}}, "frames"},
        {{{"cmd", "step"}, {"frames", -1}}, "frames"},
        {{{"cmd", "step"}, {"frames", 2.5}}, "frames"},
        {{{"cmd", "step"}, {"frames", 1e12}}, "frames"},
        {{{"cmd", "wait"}, {"seconds", -0.5}}, "seconds"},
        {{{"cmd", "wait"}, {"seconds", 1e9}}, "seconds"},
        {{{"cmd", "level"}, {"n", 0}}, "level"},
        {{{"cmd", "level"}, {"n", 99999999999}}, "range"},
        {{{"cmd", "level"}, {"n", 2147483647}}, "range"},
        {{{"cmd", "pointer"}, {"action", "tap"}, {"x", 1}, {"y", 1}}, "action"},
        {{{"cmd", "pointer"}, {"action", "press"}, {"x", 1}}, "y"},
        {{{"cmd", "click"}, {"node", "NoSuchButton"}}, "NoSuchButton"},
        {{{"cmd", "screenshot"}, {"path", "/tmp/x.png"}}, "renderer"},
        // A NUL would end the name early and write another file than named.
        {{{"cmd", "screenshot"}, {"path", std::string("/tmp/a.png\0.txt", 14)}}, "NUL"},
        {{{"cmd", "map_picture"}, {"map", 1}, {"path", std::string("/tmp/a\0b.png", 12)}}, "NUL"},
        {{{"cmd", "map_picture"}, {"map", 1}, {"path", ""}}, "empty"},
        {{{"cmd", "draw"}, {"color", "red"}, {"points", Json::array()}}, "points"},
        {{{"cmd", "draw"}, {"color", "red"}, {"points", {{1, 2, 3}}}}, "[x, z]"},
        {{{"cmd", "world_to_screen"}, {"x", 0}, {"y", 0}, {"z", 0}}, "camera"},
        {{{"cmd", 5}}, "cmd"},
    };
    const uint64_t before = host->GetEngine().Time().frameCount;
    for (const Case& c : cases) {
        Json reply = Send(c.request);
        EXPECT_EQ(reply["ok"], false) << platform::WriteJson(c.request);
        EXPECT_NE(reply.value("error", std::string()).find(c.mentions), std::string::npos)
            << platform::WriteJson(c.request) << " -> " << platform::WriteJson(reply);
    }
    // Checked once after all cases, so even a single frame run by a refused step or wait fails the
    // test.
    EXPECT_EQ(host->GetEngine().Time().frameCount, before);
}

TEST_F(AutomationTest, StepAndWaitAdvanceAtTheFixedStep) {
    const uint64_t before = host->GetEngine().Time().frameCount;
    EXPECT_EQ(Ok({{"cmd", "step"}, {"frames", 4}})["frames"], 4);
    // Half a second is 30 frames at a fixed step of 1/60 second; with the 4 before it, the
    // engine's own count must rise by 34.
    EXPECT_EQ(Ok({{"cmd", "wait"}, {"seconds", 0.5}})["frames"], 30);
    EXPECT_EQ(host->GetEngine().Time().frameCount - before, 34u);
}

TEST_F(AutomationTest, PrefsListsEveryKeyWithItsType) {
    auto& prefs = *host->GetEngine().GetService<platform::PreferenceStore>();
    prefs.SetInt("A_Int", 3);
    prefs.SetFloat("B_Float", 0.25f);
    prefs.SetString("C_Text", "héllo");
    Json list = Ok({{"cmd", "prefs"}})["prefs"];
    // A missing key yields a null value, which fails the comparisons below without a separate
    // check.
    auto find = [&](const std::string& key) {
        for (auto& e : list)
            if (e["key"] == key) return e;
        return Json();
    };
    EXPECT_EQ(find("A_Int"), Json({{"key", "A_Int"}, {"type", "int"}, {"value", 3}}));
    // A quarter is exact in both float and double, so plain equality holds after the widening.
    EXPECT_EQ(find("B_Float")["value"], 0.25);
    EXPECT_EQ(find("C_Text")["value"], "héllo");
}

// No level has been opened here, so the state must still answer with level 0, an empty car list
// and a null victory rather than an error.
TEST_F(AutomationTest, UiDumpAndStateWorkOutsideALevel) {
    EXPECT_TRUE(Ok({{"cmd", "ui"}}).contains("tree"));
    Json state = State();
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["cars"], Json::array());
    EXPECT_EQ(state["input_active"], false);
    EXPECT_TRUE(state["last_victory"].is_null());
}

// A later issue adds commands as table entries; they take part in the loop
// like the built-in ones.
TEST_F(AutomationTest, AddedCommandsAnswerLikeBuiltInOnes) {
    // The handler returns only its own field; the server adds ok to the reply. When text is
    // missing, String does not return a usable value and the request ends as an ordinary error
    // reply, so a handler needs no check of its own.
    server->Add({"echo", [](AutomationServer&, const Json& request) {
                     return Json{{"text", AutomationServer::String(request, "text")}};
                 }});
    EXPECT_EQ(Send({{"cmd", "echo"}, {"text", "hi"}}), Json({{"ok", true}, {"text", "hi"}}));
    EXPECT_EQ(Send({{"cmd", "echo"}})["ok"], false);
}

}  // namespace carline::test
