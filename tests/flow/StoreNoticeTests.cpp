/*
 * Launches the game on a data folder whose prefs.sqlite3 is plain text, then checks that the store
 * in use is persistent, that the old bytes survive in a side file and that a toast tells the
 * player once. The fixture's constructor writes the file, so it is in place before SetUp and the
 * test body run.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../devtools/automation/AutomationFixture.h"
#include "flow/GameRoot.h"
#include "flow/StoreNotice.h"
#include "foundation/core/GameServices.h"
#include "platform/core/GameObject.h"
#include "ui_toolkit/ToastCpt.h"

namespace carline::test {

// A launch on a data folder whose store file is not a store at all.
class DamagedStoreLaunchTest : public AutomationTest {
  public:
    DamagedStoreLaunchTest() {
        static int counter = 0;
        // The process id keeps parallel test runs apart, and the counter keeps fixtures within one
        // process apart.
        mFolder = std::filesystem::temp_directory_path() /
                  ("carline_damaged_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // anything opens it.
        std::ofstream(mFolder / "prefs.sqlite3") << "level 25, 4000 coins (written by hand)\n";
    }
    ~DamagedStoreLaunchTest() override {
        std::error_code ec;
        // The error_code form reports failure without throwing, since an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(mFolder, ec);
    }
    // A later --data-dir wins over the fixture's own.
    std::vector<std::string> ExtraOptions() const override { return {"--data-dir", mFolder.string()}; }

  protected:
    std::filesystem::path mFolder;
};

TEST_F(DamagedStoreLaunchTest, PlayerIsToldOnceAndPlayFromNowOnIsSaved) {
    auto& prefs = GameServices::Prefs();
    ASSERT_TRUE(prefs.IsPersistent());
    const auto aside = prefs.OpenReport().keptAside;
    ASSERT_FALSE(aside.empty());
    std::ifstream kept(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              "level 25, 4000 coins (written by hand)\n");

    Ok({{"cmd", "start"}});
    platform::GameObject* toast = GameRoot::staticTopNode->FindChild(ToastCpt::kLayout);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<ToastCpt>()->Content(), StoreNotice::kReplacedText);
    EXPECT_TRUE(StoreNotice::Shown());

    // Later screens do not repeat it.
    ToastCpt::ResetForTests();
    GameFlowManager::ReturnHome();
    server->Frames(90);
    int toasts = 0;
    for (const std::string& name : GameRoot::OpenNodes(true))
        toasts += name == ToastCpt::kLayout;
    // The first toast may still be open, so one node is allowed. The empty lastShowTime is what
    // shows that no new toast came up after the reset.
    EXPECT_LE(toasts, 1);
    EXPECT_EQ(ToastCpt::lastShowTime.has_value(), false);
}

}  // namespace carline::test
