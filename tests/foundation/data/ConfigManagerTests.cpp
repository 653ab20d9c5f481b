/*
 * Checks how JSON config tables become typed rows, how they are cached and how broken ones are
 * reported. The fixture puts an in-memory map behind ConfigManager, so a test fills the map before
 * the first load and then reads through LoadConfig, FindConfig or Constant, while log lines are
 * collected for checks on messages. The singletons outlive a single test, so they are reset before
 * and after it, and after a reset the text source has to be installed again. The last tests run
 * the cross-table checker, first on the shipped tables and then on planted faults.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/content/ConfigTablesCheck.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/GameSingletons.h"
#include "foundation/data/ConfigManager.h"
#include "foundation/data/Constant.h"
#include "foundation/data/TConstant.h"
#include "foundation/data/TItem.h"
#include "foundation/data/TKeyChest.h"
#include "foundation/data/TLevelData.h"
#include "foundation/data/TShop.h"
#include "platform/core/Engine.h"

namespace carline {
namespace {

// Tables come from an in-memory map of resource path -> text.
class ConfigTest : public ::testing::Test {
  protected:
    // The order matters: the engine is built and published in GameContext first, then old
    // singletons are reset, and the text source goes in last, because a reset discards the manager
    // that holds it.
    void SetUp() override {
        platform::EngineConfig cfg;
        cfg.headless = true;
        engine = std::make_unique<platform::Engine>(cfg);
        engine->GetLog().SetStderrEnabled(false);
        engine->GetLog().SetSink([this](platform::LogLevel, std::string_view m) { logs.emplace_back(m); });
        GameContext::Set(engine.get());
        ResetGameSingletons();
        ConfigManager::Instance().SetTextSource(
            [this](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                // An empty optional stands for a resource that does not exist, which is reported
                // differently from a text that cannot be parsed.
                if (it == files.end()) return std::nullopt;
                return it->second;
            });
    }
    // Singletons go first, while the engine and GameContext are still there for their destructors.
    // The engine is then destroyed by hand because its log sink appends to logs; left to the
    // fixture's destructor, members would go in reverse order, logs before engine.
    void TearDown() override {
        ResetGameSingletons();
        engine.reset();
        GameContext::Set(nullptr);
    }
    bool Logged(const std::string& text) const {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // A constant table holding every ConstantName as 1, plus `extra` rows.
    void WriteConstants(const std::string& extra) {
        std::string text = "[";
        int id = 1;
        // Every known name needs a row, since Constant::Init fails when one is absent. Rows get
        // the IDs 1, 2, 3 and so on, so rows in extra must use IDs outside that run or they would
        // replace a generated row.
        for (const auto& [value, name] : kConstantNames)
            text += "{\"ID\":" + std::to_string(id++) + ",\"Name\":\"" + std::string(name) +
                    "\",\"Type\":1,\"Param\":\"1\"},";
        // The generated rows all end in a comma, so one more row has to close the list: either
        // extra, which must not end in a comma itself, or a padding row of Type 3, which Constant
        // leaves out.
        text += extra.empty() ? "{\"ID\":999,\"Name\":\"Pad\",\"Type\":3}" : extra;
        files["Json/Constant"] = text + "]";
    }

    std::unique_ptr<platform::Engine> engine;
    std::map<std::string, std::string> files;
    std::vector<std::string> logs;
};

TEST_F(ConfigTest, RowsAreKeyedByIdWithTheReadingRulesOfTheFormat) {
    files["Json/Item"] = R"([
        {"ID": 5, "Icon": "First", "Price": 10},
        {"tid": 7, "icon": "Lower", "TYPE": 2, "Unknown": [1, 2], "Name": "Seven"},
        {"Icon": "NoKey"},
        {"ID": 5, "Icon": "Second"},
        {"ID": 1, "TID": 9, "Icon": "BothNames"}
    ])";
    const auto& items = ConfigManager::Instance().LoadConfig<TItem>();
    // Five rows make four entries: the two rows with ID 5 share one, and the others land under 7,
    // 0 (no id given) and 9.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at(5).Icon, "Second");  // the later row of an id wins
    EXPECT_EQ(items.at(5).Price, 0);        // ... wholly: nothing of the earlier row is kept
    // Member names match in any letter case, tid works as another name for ID, and the unknown
    // member is ignored.
    EXPECT_EQ(items.at(7).Icon, "Lower");
    EXPECT_EQ(items.at(7).Type, 2);
    EXPECT_EQ(items.at(7).Name, "Seven");
    EXPECT_EQ(items.at(0).Icon, "NoKey");
    EXPECT_EQ(items.at(0).Param, "");
    EXPECT_EQ(items.at(9).Icon, "BothNames");  // TID is read after ID
    EXPECT_TRUE(Logged("config: loaded table Item"));
    EXPECT_TRUE(ConfigManager::Instance().LoadErrors().empty());
}

TEST_F(ConfigTest, ATableIsParsedOnceAndServedFromTheCache) {
    files["Json/Item"] = R"([{"ID": 1, "Icon": "A"}])";
    auto& config = ConfigManager::Instance();
    // Init already parses the item table, so the edit of the map on the next line stays unseen
    // until Clear.
    EXPECT_TRUE(config.Init());
    files["Json/Item"] = R"([{"ID": 1, "Icon": "Changed"}])";
    EXPECT_EQ(config.LoadConfig<TItem>().at(1).Icon, "A");
    EXPECT_EQ(config.FindConfig<TItem>(1)->Icon, "A");
    EXPECT_EQ(config.FindConfig<TItem>(2), nullptr);
    EXPECT_EQ(config.ReadCount("Item"), 1);
    config.Clear();
    EXPECT_EQ(config.LoadConfig<TItem>().at(1).Icon, "Changed");
    // The count runs on across Clear: one read before it and one after.
    EXPECT_EQ(config.ReadCount("Item"), 2);
}

TEST_F(ConfigTest, BrokenTablesAreServedEmptyAndNamedInTheErrors) {
    struct Case {
        const char* text;  // nullptr: the resource is missing
        const char* why;
    };
    // Each text fails at a different stage: fetching it, parsing it, finding a list at the top,
    // and then reading single rows, where a wrong member type or a row that is no object counts as
    // a bad row.
    const Case cases[] = {
        {nullptr, "is missing"},
        {"[{\"ID\": 1,", "is not valid JSON"},
        {"{\"ID\": 1}", "is not a list of rows"},
        {"[{\"ID\": \"one\"}]", "has bad rows"},
        {"[{\"ID\": 1, \"Price\": \"cheap\"}]", "has bad rows"},
        {"[3]", "has bad rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // A fresh manager for each case, or the table cached by the case before would answer.
        ResetGameSingletons();
        ConfigManager::Instance().SetTextSource([&](const std::string&) -> std::optional<std::string> {
            if (!c.text) return std::nullopt;
            return std::string(c.text);
        });
        auto& config = ConfigManager::Instance();
        EXPECT_FALSE(config.Init());
        EXPECT_TRUE(config.LoadConfig<TItem>().empty());
        auto error = config.RequiredTableError();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("Json/Item"), std::string::npos) << *error;
        EXPECT_NE(error->find(c.why), std::string::npos) << *error;
        // The log carries the very text that RequiredTableError returns, so both can be checked
        // with one string.
        EXPECT_TRUE(Logged(*error));
    }
}

TEST_F(ConfigTest, OnlyTheItemAndConstantTablesAreRequired) {
    files["Json/Item"] = "[]";
    WriteConstants("");
    auto& config = ConfigManager::Instance();
    EXPECT_TRUE(config.Init());
    EXPECT_TRUE(Constant::Instance().Init());
    EXPECT_TRUE(config.LoadConfig<TShop>().empty());  // missing side table: logged, not fatal
    // LoadError answers for one named table, RequiredTableError for those the game cannot start
    // without. A missing Shop therefore shows up in the first and not in the second.
    EXPECT_TRUE(config.LoadError("Shop"));
    EXPECT_FALSE(config.RequiredTableError());
}

TEST_F(ConfigTest, ANullTableIsEmptyWithTheLoadWarning) {
    files["Json/LevelData"] = "null";
    EXPECT_TRUE(ConfigManager::Instance().LoadConfig<TLevelData>().empty());
    EXPECT_TRUE(Logged("config: table LevelData could not be loaded"));
    // JSON null counts as an empty table: it is logged but leaves no load error, unlike an object
    // in place of the list.
    EXPECT_FALSE(ConfigManager::Instance().LoadError("LevelData"));
}

TEST_F(ConfigTest, ConstantsAreReadByTypeAndName) {
    WriteConstants(R"({"ID": 100, "Name": "AsInt", "Type": 1, "Param": "120"},
                      {"ID": 101, "Name": "AsZeroType", "Type": 0, "Param": "-7"},
                      {"ID": 102, "Name": "AsText", "Type": 2, "Param": "120"},
                      {"ID": 103, "Name": "Skipped", "Type": 3, "Param": "5"})");
    auto& constant = Constant::Instance();
    ASSERT_TRUE(constant.Init());
    // Types 0 and 1 turn Param into a number, type 2 keeps it as text, and type 3 drops the row,
    // so TryGetValue finds nothing.
    EXPECT_EQ(constant.GetValue("AsInt"), ConstantValue(120));
    EXPECT_EQ(constant.GetValue("AsZeroType").AsInt(), -7);
    EXPECT_EQ(constant.GetValue("AsText"), ConstantValue(std::string("120")));
    EXPECT_FALSE(constant.TryGetValue("Skipped"));
    // This value comes from the generated rows, which all hold 1, and converts to int without a
    // cast.
    int seconds = constant.GetValue(ConstantName::EnergysTime);  // read by the enumerator's name
    EXPECT_EQ(seconds, 1);
    // An unknown name gives 0 and a log line, not a failure.
    EXPECT_EQ(constant.GetValue("NoSuchName").AsInt(), 0);
    EXPECT_TRUE(Logged("no constant named NoSuchName"));
}

TEST_F(ConfigTest, ABrokenConstantTableStopsStartUpButKeepsItsGoodRows) {
    struct Case {
        std::string extra;
        std::string why;
    };
    // In the first case WriteConstants has already written EnergysLimit as 1, so the row with 9 is
    // the second definition. The other two plant a number with a trailing letter and an empty
    // number.
    const Case cases[] = {
        {R"({"ID": 100, "Name": "EnergysLimit", "Type": 1, "Param": "9"})", "EnergysLimit is defined twice"},
        {R"({"ID": 100, "Name": "Bad", "Type": 1, "Param": "12x"})", "Param \"12x\""},
        {R"({"ID": 100, "Name": "Empty", "Type": 0, "Param": ""})", "Param \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ResetGameSingletons();
        ConfigManager::Instance().SetTextSource(
            [this](const std::string& path) -> std::optional<std::string> {
                return files.count(path) ? std::optional<std::string>(files[path]) : std::nullopt;
            });
        WriteConstants(c.extra);
        EXPECT_FALSE(Constant::Instance().Init());
        auto error = ConfigManager::Instance().RequiredTableError();
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.why), std::string::npos) << *error;
        // Rows without a fault stay readable even though Init failed. For a repeated name the
        // first row is kept, 1 and not 9, the reverse of rows that share an ID, where the later
        // one replaces the earlier.
        EXPECT_EQ(Constant::Instance().GetValue(ConstantName::EnergysLimit).AsInt(),
                  1);  // the first row wins
    }

    ResetGameSingletons();
    // The table now holds a single sound row, so the error has to name the absent constants, such
    // as EnergysTime, and leave out the one that is present.
    ConfigManager::Instance().SetTextSource([](const std::string&) -> std::optional<std::string> {
        return R"([{"ID": 1, "Name": "EnergysLimit", "Type": 1, "Param": "5"}])";
    });
    EXPECT_FALSE(Constant::Instance().Init());
    auto error = ConfigManager::Instance().RequiredTableError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("EnergysTime"), std::string::npos) << *error;
    EXPECT_EQ(error->find("EnergysLimit,"), std::string::npos) << *error;
}

TEST(ConfigText, RewardAndWeightTextsAreReadStrictly) {
    // Pairs are joined by & and each reads id|count, so this gives {1001, 200} and {1009, 1}.
    auto two = ParseRewardText("1001|200&1009|1");
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].id, 1001);
    EXPECT_EQ((*two)[0].count, 200);
    EXPECT_EQ((*two)[1].id, 1009);
    // Nothing is repaired: missing or extra parts, trailing or doubled separators, letters and
    // spaces refuse the whole text, even when its first pair is good.
    for (const char* bad : {"", "1001", "1001|", "1001|2|3", "1001|2&", "a|1", "1001| 2", "1001|2&&1007|1"})
        EXPECT_FALSE(ParseRewardText(bad)) << bad;
    EXPECT_EQ(ParseWeightText("90|10"), (std::vector<int>{90, 10}));
    EXPECT_FALSE(ParseWeightText("90||10"));
}

// The tables that ship with the game, checked against their row classes and each other.
TEST(ShippedTables, EveryTableLoadsAndAgreesWithTheOthers) {
    platform::EngineConfig cfg;
    cfg.headless = true;
    platform::Engine engine(cfg);
    engine.GetLog().SetStderrEnabled(false);
    std::string report;
    EXPECT_TRUE(CheckConfigTables(engine, report)) << report;
    EXPECT_EQ(report, "");
}

// The checker itself: planted faults are reported row by row.
TEST_F(ConfigTest, TheCheckerNamesEachFaultyRow) {
    // The shipped texts fill the other tables, so the planted Shop and LevelChest rows are judged
    // against real items. LevelData is replaced further down.
    for (const char* t : {"Item", "Constant", "FunctionUnlock", "InitialResources", "StarChest", "KeyChest",
                          "KeyChestFirstPrize", "Turntable", "LevelData"})
        files[std::string("Json/") + t] = *engine->GetResources().LoadText(std::string("Json/") + t);
    // One row trips three checks: item 1777 is unknown, the same item does not belong in an energy
    // offer, and the price is a word.
    files["Json/Shop"] = R"([{"ID": 1, "Name": "A", "Type": 4, "Method": 2, "Image": "Energy",
                              "Content": "2001|1&1777|2", "Price": "lots", "Prefab": "EnergyBuyItem"}])";
    // Two rewards, 1001|100 and 1007|1, face the single weight 50, and the Type is planted as a
    // fault too.
    files["Json/LevelChest"] =
        R"([{"ID": 1, "Level": 5, "Rewards": "1001|100&1007|1", "Type": 3, "Probability": "50"}])";
    // Background numbers pick the HUD layout's map pictures 1..6; a bad number is named once.
    files["Json/LevelData"] = R"([{"ID": 1, "BackgroundNumber": 6}, {"ID": 2, "BackgroundNumber": 0},
                                  {"ID": 3, "BackgroundNumber": 7}, {"ID": 4, "BackgroundNumber": 7}])";
    std::string report;
    EXPECT_FALSE(
        CheckConfigTables(*engine, report, [this](const std::string& path) -> std::optional<std::string> {
            return files.count(path) ? std::optional<std::string>(files[path]) : std::nullopt;
        }));
    for (const char* expected :
         {"Json/Shop row 1: Content names item 1777", "Json/Shop row 1: Price \"lots\"",
          "Json/Shop row 1: energy offer gives item 1777",
          "Json/LevelChest row 1: has 2 rewards but 1 weights", "Json/LevelChest row 1: Type 3",
          "Json/LevelData row 2: BackgroundNumber 0 has no picture",
          "Json/LevelData row 3: BackgroundNumber 7 has no picture"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    EXPECT_EQ(report.find("Json/Item"), std::string::npos) << report;
    // Row 1 uses picture 6, the last valid one. Row 4 repeats the 7 already reported for row 3, so
    // it is not named again.
    for (const char* fine : {"Json/LevelData row 1:", "Json/LevelData row 4:"})
        EXPECT_EQ(report.find(fine), std::string::npos) << fine << "\n" << report;
}

}  // namespace
}  // namespace carline
