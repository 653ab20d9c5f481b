#include <stdexcept>

#include "AutomationFixture.h"
#include "devtools/automation/AutomationRegistry.h"

namespace carline::test {

using platform::Json;

namespace {

// Registered the way an area adds its own member and command: at file scope.
Json DescribeProbe(AutomationServer& server) {
    return {{"frame", server.GetEngine().Time().frameCount}};
}

Json ProbeEcho(AutomationServer&, const Json& request) {
    return {{"echo", AutomationServer::String(request, "text")}};
}

const AutomationStateRegistrar kProbeSection{"registry_probe", DescribeProbe};
const AutomationCommandRegistrar kProbeCommand{"registry_probe_echo", ProbeEcho};

}  // namespace

// A registered member joins the state reply with live values and a registered
// command answers like a built-in one, errors included; registering a name
// twice is refused instead of silently replacing the first.
TEST_F(AutomationTest, RegisteredSectionsAndCommandsJoinTheProtocol) {
    Step1();
    const Json state = State();
    ASSERT_TRUE(state.contains("registry_probe"));
    EXPECT_EQ(state["registry_probe"]["frame"], state["frame"]);
    EXPECT_TRUE(state.contains("cars")) << "built-in members stay";

    EXPECT_EQ(Ok({{"cmd", "registry_probe_echo"}, {"text", "hi"}})["echo"], "hi");
    const Json missing = Send({{"cmd", "registry_probe_echo"}});
    EXPECT_EQ(missing["ok"], false);

    EXPECT_THROW(AutomationRegistry::Get().AddSection({"registry_probe", DescribeProbe}), std::logic_error);
    EXPECT_THROW(AutomationRegistry::Get().AddCommand({"registry_probe_echo", ProbeEcho}), std::logic_error);
    EXPECT_EQ(State()["registry_probe"]["frame"], state["frame"]);
}

}  // namespace carline::test
