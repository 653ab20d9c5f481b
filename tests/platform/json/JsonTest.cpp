/*
 * Checks parsing, writing and error text at the level of plain JSON, without any bound types. A
 * failed parse returns no value and adds one error to the collector passed in; a successful one
 * adds none. Writing is compared byte by byte, so the order of members and the raw UTF-8 both
 * matter.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct ParseErrorCase {
    const char* text;
    int line;
};

TEST(JsonParse, ErrorCarriesFileAndLineOfTheFault) {
    const ParseErrorCase cases[] = {
        {"{", 1},        {"{\"a\":1,\n\"b\":2,\n\"c\":x}", 3},
        {"[1,2,\n3", 2},                             // end of input after the last line
        {"{\n", 2},      {"{\"a\":1}\n\nx", 3},      // trailing garbage
        {"\n\n  ]", 3},  {"[\"a\",\n\"\xff\"]", 2},  // invalid UTF-8
    };
    for (const ParseErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        JsonErrors errors;
        EXPECT_FALSE(ParseJson(c.text, "Map/Map_1", errors).has_value());
        ASSERT_EQ(errors.Count(), 1);
        const JsonError& error = errors.All()[0];
        EXPECT_EQ(error.file, "Map/Map_1");
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.field.empty());
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the column and the reason open.
        EXPECT_EQ(error.Text().rfind("Map/Map_1:" + std::to_string(c.line) + ": parse error: column ", 0), 0u)
            << error.Text();
    }
}

TEST(JsonParse, NestingBeyondTheLimitIsAnErrorNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonErrors errors;
    EXPECT_FALSE(ParseJson(deep, "deep", errors).has_value());
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_NE(errors.All()[0].message.find("nesting"), std::string::npos);

    // Brackets inside strings do not count, and the limit itself is allowed.
    const std::string inString = "[\"" + std::string(1000, '[') + "\\\"\"]";
    const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    // The string also contains an escaped quote. A bracket count that took it for the end of the
    // string would go wrong from there on.
    EXPECT_TRUE(ParseJson(inString, "s", errors).has_value());
    EXPECT_TRUE(ParseJson(atLimit, "s", errors).has_value());
    EXPECT_EQ(errors.Count(), 1);
}

TEST(JsonParse, AcceptsByteOrderMark) {
    JsonErrors errors;
    const auto json = ParseJson("\xEF\xBB\xBF{\"a\":1}", "bom", errors);
    ASSERT_TRUE(json.has_value()) << errors.Text();
    EXPECT_EQ((*json)["a"], 1);
}

TEST(JsonWrite, CompactKeepsMemberOrderAndUtf8) {
    JsonErrors errors;
    const std::string text = "{\"z\":1,\"a\":[true,null,\"当前存在地图\"],\"m\":{\"k\":-2.5}}";
    const auto json = ParseJson(
        " {\"z\" : 1,\n \"a\":[true, null, \"\\u5f53\\u524d存在地图\"],\"m\":{\"k\":-2.5}} ", "t", errors);
    ASSERT_TRUE(json.has_value()) << errors.Text();
    // The member z stays ahead of a, so names are not sorted, and the escaped characters come out
    // as plain UTF-8.
    EXPECT_EQ(WriteJson(*json), text);
}

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
    const Json value = std::string("ok\xff\xfe");
    std::string text;
    ASSERT_NO_THROW(text = WriteJson(value));
    // Each bad byte is replaced separately by U+FFFD, which is EF BF BD in UTF-8, so two bad bytes
    // give two marks.
    EXPECT_EQ(text, "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonErrors, TextNamesFileLineAndField) {
    JsonErrors errors;
    // The values are file, field, line and message. An empty file, an empty field and a line of 0
    // are left out of the text, along with their punctuation.
    errors.Add({"Json/Item", "rows[3].price", 0, "expected a number, got string"});
    errors.Add({"Map/Map_1", "", 12, "parse error: column 3: bad"});
    errors.Add({"", "x", 0, "m"});
    EXPECT_EQ(errors.Text(),
              "Json/Item: field \"rows[3].price\": expected a number, got string\n"
              "Map/Map_1:12: parse error: column 3: bad\n"
              "field \"x\": m");
}

}  // namespace
}  // namespace platform
