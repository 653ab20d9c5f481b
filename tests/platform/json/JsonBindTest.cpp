/*
 * Pins down the typed JSON binding by writing small structs to exact text and reading short texts
 * back into them. A field list bound to a struct sets the order of the written keys, so the
 * expected strings depend on it. A typical test presets an object, reads a text into it with a
 * JsonErrors collector, then checks the boolean result, the object and the errors together. A bad
 * member makes the read return false but does not stop it, so the tests also look at the good
 * members around it.
 */
#include "platform/json/JsonBind.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace bindtest {

using platform::Json;
using platform::JsonErrors;

// The numbers leave a gap and do not start at zero, so the text shows that the enumerator's value
// is stored and not its position: ect_blue is written as 1003.
enum class EColorType { ect_null = 1000, ect_red = 1001, ect_blue = 1003 };

// Both coordinates start at 0, and a member missing from an array element relies on that: {"x":1}
// reads as {1, 0}. The defaulted comparison lets a whole vector of points, and so a whole Record,
// be compared at once.
struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};
CL_JSON_FIELDS(Point, x, y)

struct Record {
    // Starts as true, as Name starts as "car", so that a kept default can be told from a value
    // reset to false or to empty.
    bool FirstEnterGame = true;
    int MaxPassLevel = 0;
    long long Stamp = 0;
    std::string Name = "car";
    EColorType mColor = EColorType::ect_null;
    std::vector<Point> mPath;
    std::map<int, int> dicOwnItems;
    std::unordered_map<int, bool> levelChestAwardRecord;
    std::map<std::string, double> mNamed;
    std::optional<int> mBest;
    std::array<std::uint8_t, 3> mSlots{};
    glm::vec3 mPos{0.0f};
    // The glm constructor takes w first, but the text form is x, y, z, w, so this identity
    // rotation is written as [0.0,0.0,0.0,1.0].
    glm::quat mRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Holds a free piece of JSON that passes through unchanged. Left alone it is null and is
    // written as null.
    Json mExtra;
    bool operator==(const Record&) const = default;
};
// The order here is the order of the keys in the text. Adding, removing or moving a name changes
// the literals in the two tests that compare a whole Record.
CL_JSON_FIELDS(Record, FirstEnterGame, MaxPassLevel, Stamp, Name, mColor, mPath, dicOwnItems,
               levelChestAwardRecord, mNamed, mBest, mSlots, mPos, mRot, mExtra)

struct TItem {
    int ID = 0;
    int Price = 0;
    std::string Name;
};
CL_JSON_FIELDS(TItem, ID, Price, Name)

struct Table {
    std::vector<TItem> rows;
};
CL_JSON_FIELDS(Table, rows)

Record FullRecord() {
    Record r;
    r.FirstEnterGame = false;
    r.MaxPassLevel = 3;
    // Too large for 32 bits, so narrowing anywhere on the way would change it.
    r.Stamp = 63850000123;
    r.Name = "红车 1";
    r.mColor = EColorType::ect_blue;
    // Neither 0.1f nor 1e-7f is exact in binary. The text must still show 0.1 and 1e-07, the short
    // form for a float, and not the long digits of the same value widened to double.
    r.mPath = {{0.1f, -2.5f}, {1e-7f, 3.0f}};
    // Given out of order. The std::map sorts by number, which puts "-5" first in the text.
    r.dicOwnItems = {{1006, 2}, {1001, 250}, {-5, 0}};
    // An unordered_map has no order of its own, so the writer has to supply one. The expected text
    // has 4, 30, 200, which is numeric order; sorting the keys as strings would give 200, 30, 4.
    r.levelChestAwardRecord = {{30, true}, {4, false}, {200, true}};
    r.mNamed = {{"b", 0.25}, {"a", 1.0 / 3.0}};
    r.mBest = 7;
    r.mSlots = {1, 255, 0};
    r.mPos = {1.5f, 0.0f, -0.75f};
    r.mRot = glm::quat(0.5f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
    r.mExtra = Json::parse(R"({"k":[1,"s"]})");
    return r;
}

TEST(JsonBind, RecordRoundTripsThroughExactCompactText) {
    // One literal serves both directions. Comparing only a write with its own read would let two
    // matching mistakes cancel out, such as a quaternion order swapped on both sides.
    const std::string expected =
        R"({"FirstEnterGame":false,"MaxPassLevel":3,"Stamp":63850000123,"Name":"红车 1","mColor":1003,)"
        R"("mPath":[{"x":0.1,"y":-2.5},{"x":1e-07,"y":3.0}],"dicOwnItems":{"-5":0,"1001":250,"1006":2},)"
        R"("levelChestAwardRecord":{"4":false,"30":true,"200":true},"mNamed":{"a":0.3333333333333333,"b":0.25},)"
        R"("mBest":7,"mSlots":[1,255,0],"mPos":[1.5,0.0,-0.75],"mRot":[0.1,0.2,0.3,0.5],"mExtra":{"k":[1,"s"]}})";
    const Record original = FullRecord();
    EXPECT_EQ(platform::ToJsonText(original), expected);

    Record read;
    JsonErrors errors;
    ASSERT_TRUE(platform::FromJsonText(expected, read, errors, "Project.Storage.Record")) << errors.Text();
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(read, original);
    EXPECT_EQ(platform::ToJsonText(read), expected);
}

// An empty optional and an empty Json both become null, while empty vectors and maps keep their
// brackets. The enum is written as 1000, since its name ect_null has no bearing on the text.
TEST(JsonBind, DefaultRecordWritesEmptyContainersAndNullOptional) {
    EXPECT_EQ(platform::ToJsonText(Record{}),
              R"({"FirstEnterGame":true,"MaxPassLevel":0,"Stamp":0,"Name":"car","mColor":1000,"mPath":[],)"
              R"("dicOwnItems":{},"levelChestAwardRecord":{},"mNamed":{},"mBest":null,"mSlots":[0,0,0],)"
              R"("mPos":[0.0,0.0,0.0],"mRot":[0.0,0.0,0.0,1.0],"mExtra":null})");
}

TEST(JsonBind, MemberNamesMatchWithoutLetterCase) {
    const char* texts[] = {
        R"({"maxpasslevel":3})",
        R"({"MAXPASSLEVEL":3})",
        R"({"MaxPassLevel":3})",
        R"({"mAxPaSsLeVeL":3})",
        // The exact spelling wins over a caseless one, wherever it stands.
        R"({"maxPassLevel":1,"MaxPassLevel":3})",
        R"({"MaxPassLevel":3,"maxPassLevel":1})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Record r;
        JsonErrors errors;
        EXPECT_TRUE(platform::FromJsonText(text, r, errors));
        EXPECT_EQ(r.MaxPassLevel, 3);
    }
}

// For the bool, string and vector members here a null counts as a missing member: no error, and
// the old value stays. An optional differs, because null empties it.
TEST(JsonBind, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const char* texts[] = {
        R"({})",
        R"({"MaxPassLevel":4,"WatchAdsBoostStamp":9,"extra":{"deep":[1,2]}})",
        R"({"MaxPassLevel":4,"FirstEnterGame":null,"Name":null,"mPath":null})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Record r;
        // Must not be the default. With an empty vector, a read that wrongly cleared mPath on null
        // or on absence would go unnoticed.
        r.mPath = {{1, 2}};
        JsonErrors errors;
        EXPECT_TRUE(platform::FromJsonText(text, r, errors));
        EXPECT_TRUE(errors.Empty()) << errors.Text();
        EXPECT_TRUE(r.FirstEnterGame);
        EXPECT_EQ(r.Name, "car");
        EXPECT_EQ(r.mPath, (std::vector<Point>{{1, 2}}));
        // The text {} is the one case that does not set the level. The string_view makes this
        // compare characters; comparing the bare pointer with a literal would compare addresses.
        EXPECT_EQ(r.MaxPassLevel, std::string_view(text) == "{}" ? 0 : 4);
    }
}

// One text with a single bad member and the one error it must give. The field is the path from the
// record down to the fault, such as mPath[1].y. The lambdas in the table capture nothing, which
// lets them convert to the plain function pointer; a null pointer means the bad member stays at
// its default too.
struct WrongTypeCase {
    const char* text;
    const char* field;
    const char* message;
    // What the read keeps of the bad member; the rest of the record stays at its defaults.
    void (*kept)(Record&) = nullptr;
};

TEST(JsonBind, WrongTypeNamesFieldPathLeavesDefaultAndReadsTheRest) {
    // How much survives depends on the kind of member. A vector, map or std::array keeps its good
    // elements and leaves the bad one at its default, but a std::array of the wrong length is not
    // touched at all. A glm vector is all or nothing: [1,"2",3] leaves mPos at zero, and does not
    // give {1, 0, 3}.
    const WrongTypeCase cases[] = {
        {R"({"MaxPassLevel":"3"})", "MaxPassLevel", "expected a number, got string"},
        {R"({"MaxPassLevel":1.5})", "MaxPassLevel", "expected an integer, got 1.5"},
        {R"({"MaxPassLevel":2147483648})", "MaxPassLevel",
         "number 2147483648 is out of range [-2147483648, 2147483647]"},
        {R"({"FirstEnterGame":0})", "FirstEnterGame", "expected a boolean, got number"},
        {R"({"Name":5})", "Name", "expected a string, got number"},
        {R"({"mColor":"red"})", "mColor", "expected a number, got string"},
        {R"({"mPath":{"x":1}})", "mPath", "expected an array, got object"},
        {R"({"mPath":[{"x":1},{"x":2,"y":[]}]})", "mPath[1].y", "expected a number, got array",
         [](Record& r) {
             // The second point keeps the x that was read before its y failed, so the result is
             // {2, 0} and not a default point.
             r.mPath = {{1, 0}, {2, 0}};
         }},
        {R"({"mPath":[{"x":1},7]})", "mPath[1]", "expected an object, got number",
         [](Record& r) {
             // The number 7 cannot fill a Point, yet its place is kept with a default one, so the
             // vector is as long as the array in the text.
             r.mPath = {{1, 0}, {0, 0}};
         }},
        {R"({"dicOwnItems":{"1001":1,"gold":2}})", "dicOwnItems",
         "member name \"gold\" is not a decimal integer",
         [](Record& r) {
             // A name that is no integer gives no key to store under, so this entry is dropped
             // while 1001 stays.
             r.dicOwnItems = {{1001, 1}};
         }},
        {R"({"dicOwnItems":{"99999999999":2}})", "dicOwnItems",
         "member name \"99999999999\" is out of range for the key", [](Record& r) { r.dicOwnItems = {}; }},
        {R"({"dicOwnItems":{"+5":2}})", "dicOwnItems", "member name \"+5\" is not a decimal integer"},
        {R"({"dicOwnItems":{"1001":true}})", "dicOwnItems[1001]", "expected a number, got boolean",
         [](Record& r) {
             // Here the key is good and the value is bad, so the entry exists with the value 0.
             r.dicOwnItems = {{1001, 0}};
         }},
        {R"({"mNamed":{"a":"x"}})", "mNamed.a", "expected a number, got string",
         [](Record& r) {
             r.mNamed = {{"a", 0.0}};
         }},
        {R"({"mSlots":[1,2]})", "mSlots", "expected an array of 3 elements, got 2"},
        {R"({"mSlots":[1,256,3]})", "mSlots[1]", "number 256 is out of range [0, 255]",
         [](Record& r) {
             // Casting 256 to a byte would give 0 as well, so in this case it is the reported
             // error that shows the range was checked.
             r.mSlots = {1, 0, 3};
         }},
        {R"({"mSlots":[1,-1,3]})", "mSlots[1]", "number -1 is out of range [0, 255]",
         [](Record& r) {
             // Casting -1 to a byte would give 255. The 0 shows that the slot was left alone.
             r.mSlots = {1, 0, 3};
         }},
        {R"({"mPos":[1,2]})", "mPos", "expected an array of 3 elements, got 2"},
        {R"({"mPos":[1,"2",3]})", "mPos[1]", "expected a number, got string"},
        {R"({"mPos":[1,null,3]})", "mPos[1]", "expected a number, got null"},
        {R"({"mRot":{}})", "mRot", "expected an array of 4 elements, got object"},
        {R"({"mBest":"7"})", "mBest", "expected a number, got string"},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The bad member among good and unknown ones.
        std::string text = c.text;
        // Index 1 is just behind the opening brace, and size minus 1 is just before the closing
        // one. {"Name":5} becomes {"Stamp":42,"zz":0,"Name":5,"Name2":1,"MaxPassLevel2":0}. The
        // last two names begin like real members, so matching by prefix would be caught.
        text.insert(1, R"("Stamp":42,"zz":0,)");
        text.insert(text.size() - 1, R"(,"Name2":1,"MaxPassLevel2":0)");
        Record r;
        JsonErrors errors;
        EXPECT_FALSE(platform::FromJsonText(text, r, errors, "Project.Storage.Record"));
        // Has to stop the test on failure, because the next lines index the first error.
        ASSERT_EQ(errors.Count(), 1) << errors.Text();
        EXPECT_EQ(errors.All()[0].file, "Project.Storage.Record");
        EXPECT_EQ(errors.All()[0].field, c.field);
        EXPECT_EQ(errors.All()[0].message, c.message);

        // Built from the defaults and compared as a whole, so a change to a member that the text
        // never mentioned fails too.
        Record expected;
        expected.Stamp = 42;
        if (c.kept != nullptr) c.kept(expected);
        EXPECT_EQ(r, expected) << platform::ToJsonText(r);
    }
}

// Indexes in the path count from zero, so the row with ID 4 is rows[3]. It stays in place with
// Price at 0, which keeps the later rows at their own positions.
TEST(JsonBind, TableRowErrorKeepsRowAndItsOtherFields) {
    const std::string text = R"({"rows":[{"ID":1,"Price":10},{"ID":2,"Price":20},{"ID":3,"Price":30},)"
                             R"({"ID":4,"Price":"cheap","Name":"key"},{"ID":5,"Price":50}]})";
    Table table;
    JsonErrors errors;
    EXPECT_FALSE(platform::FromJsonText(text, table, errors, "Json/Item"));
    EXPECT_EQ(errors.Text(), R"(Json/Item: field "rows[3].Price": expected a number, got string)");
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[3].ID, 4);
    EXPECT_EQ(table.rows[3].Price, 0);
    EXPECT_EQ(table.rows[3].Name, "key");
    EXPECT_EQ(table.rows[4].Price, 50);
}

TEST(JsonBind, ManyErrorsAreAllReported) {
    Record r;
    JsonErrors errors;
    EXPECT_FALSE(platform::FromJsonText(R"({"MaxPassLevel":"a","Name":1,"mPath":[1,{"x":"b"}],"Stamp":5})", r,
                                        errors));
    // The four are MaxPassLevel, Name, mPath[0], which is a number where an object belongs, and
    // mPath[1].x. Stamp comes last in the text and is still read.
    EXPECT_EQ(errors.Count(), 4);
    EXPECT_EQ(r.Stamp, 5);
}

TEST(JsonBind, TopLevelOfTheWrongKind) {
    Record r;
    JsonErrors errors;
    EXPECT_FALSE(platform::FromJsonText("[1,2]", r, errors, "Project.Storage.Record"));
    // The fault is the whole value and has no path, so the message goes straight from the file
    // name to the reason.
    EXPECT_EQ(errors.Text(), "Project.Storage.Record: expected an object, got array");
    EXPECT_EQ(r, Record{});

    // Text that is not JSON leaves the record untouched.
    errors.Clear();
    // Neither the default 0 nor the 1 in the broken text, so a reset and a partial read would both
    // show.
    r.MaxPassLevel = 9;
    EXPECT_FALSE(platform::FromJsonText(R"({"MaxPassLevel":1,)", r, errors));
    EXPECT_EQ(r.MaxPassLevel, 9);
    EXPECT_EQ(errors.All()[0].line, 1);
}

// Takes the integer reader to its edges: values above the signed 64-bit range, and a one-byte type
// that must be treated as a number and not as a character.
struct Wide {
    std::uint64_t big = 0;
    std::int8_t small = 0;
};
CL_JSON_FIELDS(Wide, big, small)

struct IntegerCase {
    const char* text;
    long long value;
};

// A number written with a fraction or an exponent is accepted when its value is whole: 1e3 reads
// as 1000, while 1.5 is refused in the table of wrong types. The two 64-bit limits must not pass
// through a double, which cannot hold 9223372036854775807 and would round it up.
TEST(JsonBind, IntegersAcceptIntegralFloatsAndFullRange) {
    const IntegerCase cases[] = {
        {"5", 5},
        {"5.0", 5},
        {"1e3", 1000},
        {"-0.0", 0},
        {"-7", -7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        JsonErrors errors;
        EXPECT_TRUE(platform::FromJsonText(std::string(R"({"Stamp":)") + c.text + "}", r, errors))
            << errors.Text();
        EXPECT_EQ(r.Stamp, c.value);
    }

    Wide w;
    JsonErrors errors;
    EXPECT_TRUE(platform::ReadJson(Json::parse(R"({"big":18446744073709551615,"small":-128})"), w, errors))
        << errors.Text();
    EXPECT_EQ(w.big, UINT64_MAX);
    EXPECT_EQ(w.small, -128);
    // Each value is one step below its type's minimum. Converting -1 to unsigned would also give
    // UINT64_MAX, so the false result and the count of two are what show the refusal.
    EXPECT_FALSE(platform::ReadJson(Json::parse(R"({"big":-1,"small":-129})"), w, errors));
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(w.big, UINT64_MAX);
}

TEST(JsonBind, FloatsReadBackBitExact) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::vector<float> values = {0.1f,          1.0f / 3.0f,   -0.0f,         1e-45f,
                                 3.4028235e38f, 7.038531e-26f, -7.038531e-26f};
    for (int i = 0; i < 2000; ++i) {
        std::uint32_t bits = random();
        float f;
        // Copying the raw bits reaches floats of any exponent, subnormals included, which a
        // uniform range of values would hardly touch.
        std::memcpy(&f, &bits, sizeof f);
        // NaN and infinity are written as null and cannot come back, so they are left out.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        // The second value is half the first, worked out in double and then rounded to float.
        // Halving a finite value cannot overflow, so it also has a text form.
        Point p{f, static_cast<float>(f * 0.5)};
        Point back;
        JsonErrors errors;
        ASSERT_TRUE(platform::FromJsonText(platform::ToJsonText(p), back, errors)) << errors.Text();
        // Compares bits because == treats -0.0f and 0.0f as equal, and the sign of zero has to
        // survive.
        EXPECT_EQ(std::memcmp(&back.x, &p.x, sizeof f), 0) << platform::ToJsonText(p);
        EXPECT_EQ(std::memcmp(&back.y, &p.y, sizeof f), 0) << platform::ToJsonText(p);
    }
    // Whole values keep a fraction, so 100.0f is written as 100.0 and remains visibly a float.
    EXPECT_EQ(platform::ToJsonText(Point{0.1f, 100.0f}), R"({"x":0.1,"y":100.0})");
}

TEST(JsonBind, FloatOutOfRangeAndNonFinite) {
    Point p{1, 2};
    JsonErrors errors;
    // 1e300 is a valid double but lies beyond float. x keeps its 1, and y is still read.
    EXPECT_FALSE(platform::FromJsonText(R"({"x":1e300,"y":3})", p, errors));
    EXPECT_EQ(errors.All()[0].field, "x");
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 3);
    // Just above the largest float still rounds to it; the next float up would be infinity.
    EXPECT_TRUE(platform::FromJsonText(R"({"x":3.40282356e38,"y":-3.4028235e38})", p, errors));
    EXPECT_EQ(p.x, FLT_MAX);
    EXPECT_EQ(p.y, -FLT_MAX);
    // The largest float is about 3.40282347e38, and halfway to the next step is about
    // 3.40282357e38. The 3.40282356e38 read above lies below that point and rounds down;
    // 3.4028236e38 lies past it and is refused, so x keeps its value.
    EXPECT_FALSE(platform::FromJsonText(R"({"x":3.4028236e38})", p, errors));
    EXPECT_EQ(p.x, FLT_MAX);
    // Nothing in JSON stands for NaN or infinity: null, which reads as "keep".
    EXPECT_EQ(platform::ToJsonText(Point{NAN, INFINITY}), R"({"x":null,"y":null})");
}

TEST(JsonBind, NonAsciiStringsRoundTrip) {
    Record r;
    r.Name = "当前存在地图，地图创建失败!!! ✓ é";
    const std::string text = platform::ToJsonText(r);
    EXPECT_NE(text.find("\"Name\":\"当前存在地图，地图创建失败!!! ✓ é\""), std::string::npos) << text;
    Record back;
    JsonErrors errors;
    ASSERT_TRUE(platform::FromJsonText(text, back, errors)) << errors.Text();
    EXPECT_EQ(back.Name, r.Name);
    // Escaped forms read as the same UTF-8.
    ASSERT_TRUE(platform::FromJsonText(R"({"Name":"\u5f53\u524d \u00e9 \ud83d\ude97"})", back, errors));
    // The car needs two escapes, a surrogate pair: d83d and de97 join to the single code point
    // 1F697, which is stored as four UTF-8 bytes.
    EXPECT_EQ(back.Name, "当前 é 🚗");
}

TEST(JsonBind, OptionalNullEmptiesAndValueFills) {
    Record r;
    r.mBest = 5;
    JsonErrors errors;
    EXPECT_TRUE(platform::FromJsonText(R"({"mBest":null})", r, errors));
    EXPECT_FALSE(r.mBest.has_value());
    EXPECT_TRUE(platform::FromJsonText(R"({"mBest":8})", r, errors));
    EXPECT_EQ(r.mBest, 8);
    // A value of the wrong type is not the same as null: the error is reported and the old 8
    // stays, where null would have emptied the optional.
    EXPECT_FALSE(platform::FromJsonText(R"({"mBest":true})", r, errors));
    EXPECT_EQ(r.mBest, 8);
}

TEST(JsonBind, ContainersAreReplacedNotMerged) {
    Record r;
    r.dicOwnItems = {{1, 1}, {2, 2}};
    r.mPath = {{1, 1}, {2, 2}, {3, 3}};
    JsonErrors errors;
    ASSERT_TRUE(
        platform::FromJsonText(R"({"dicOwnItems":{"1001":250,"1006":2},"mPath":[{"y":4}]})", r, errors));
    EXPECT_EQ(r.dicOwnItems, (std::map<int, int>{{1001, 250}, {1006, 2}}));
    // The x is 0 and not the 1 of the old first point, because new elements start from defaults
    // and are not read over the old ones.
    EXPECT_EQ(r.mPath, (std::vector<Point>{{0, 4}}));
}

// Private members bound from inside the class.
class Car {
  public:
    // Declaring the constructor below removes the implicit default one, and the read test needs a
    // default Car to start from.
    Car() = default;
    Car(float speed, int skin) : mSpeed(speed), mSkin(skin) {}
    bool operator==(const Car&) const = default;

  private:
    float mSpeed = 1.0f;
    int mSkin = 0;
    // Has to stand inside the class, because a list at namespace scope has no access to the
    // private members it names.
    CL_JSON_FIELDS_FRIEND(Car, mSpeed, mSkin)
};

TEST(JsonBind, FriendFieldsReachPrivateMembers) {
    EXPECT_EQ(platform::ToJsonText(Car(2.5f, 3)), R"({"mSpeed":2.5,"mSkin":3})");
    Car car;
    JsonErrors errors;
    ASSERT_TRUE(platform::FromJsonText(R"({"mskin":4})", car, errors));
    EXPECT_EQ(car, Car(1.0f, 4));
}

// A record with properties over its fields, written after them; when the text
// disagrees, the property wins because it is read later.
struct Player {
    bool FirstEnterGame = true;
    long WatchAdsBuyGoldStamp = 0;
    bool GetIsFirstEnterGame() const { return FirstEnterGame; }
    void SetIsFirstEnterGame(bool v) { FirstEnterGame = v; }
};
// Joins the two plain fields and two accessor pairs into one tuple, whose order is used for both
// writing and reading. Both properties store into fields listed before them, so moving them to the
// front would let the plain field win. The JsonTag<Player> argument lets an unqualified call find
// this function in the namespace of Player.
constexpr auto ClJsonFields(platform::JsonTag<Player>) {
    return std::tuple_cat(
        CL_JSON_MEMBERS(Player, FirstEnterGame, WatchAdsBuyGoldStamp),
        std::make_tuple(platform::JsonProperty<Player>("IsFirstEnterGame", &Player::GetIsFirstEnterGame,
                                                       &Player::SetIsFirstEnterGame),
                        platform::JsonProperty<Player>(
                            "WatchAdsObtainGoldStamp", [](const Player& p) { return p.WatchAdsBuyGoldStamp; },
                            [](Player& p, long v) { p.WatchAdsBuyGoldStamp = v; })));
}

TEST(JsonBind, PropertiesAreWrittenAfterFieldsAndWinOnRead) {
    Player p;
    p.WatchAdsBuyGoldStamp = 77;
    EXPECT_EQ(
        platform::ToJsonText(p),
        R"({"FirstEnterGame":true,"WatchAdsBuyGoldStamp":77,"IsFirstEnterGame":true,"WatchAdsObtainGoldStamp":77})");

    // The second text puts the property first and the result is still false, so the order of the
    // list decides and not the order in the text.
    const char* texts[] = {
        R"({"FirstEnterGame":true,"IsFirstEnterGame":false})",
        R"({"IsFirstEnterGame":false,"FirstEnterGame":true})",
        R"({"isfirstentergame":false})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Player read;
        JsonErrors errors;
        EXPECT_TRUE(platform::FromJsonText(text, read, errors));
        EXPECT_FALSE(read.FirstEnterGame);
    }

    // A property whose value does not read leaves its field alone.
    Player read;
    JsonErrors errors;
    EXPECT_FALSE(platform::FromJsonText(R"({"FirstEnterGame":false,"IsFirstEnterGame":"no"})", read, errors));
    // The false comes from the plain field, which was read first. The failed property does not
    // turn it back to true.
    EXPECT_FALSE(read.FirstEnterGame);
    EXPECT_EQ(errors.All()[0].field, "IsFirstEnterGame");
}

// A type with its own text form through the hook functions.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
void ClJsonRead(platform::JsonTag<Rgb>, const Json& j, Rgb& out, platform::JsonReadContext& ctx) {
    unsigned value = 0;
    // The kind test must come first, since get_ref may be used for a string only on a value that
    // holds one. On failure the hook reports through ctx and returns before it assigns out.
    if (!j.is_string() || std::sscanf(j.get_ref<const std::string&>().c_str(), "#%6x", &value) != 1) {
        ctx.Fail("expected a colour \"#rrggbb\"");
        return;
    }
    // For "#ff0010" the value is 0xff0010. Shifting by 16 leaves 0xff, shifting by 8 leaves
    // 0xff00, which the cast cuts to 0, and the lowest byte is 0x10, giving {255, 0, 16}.
    out = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
           static_cast<std::uint8_t>(value)};
}
Json ClJsonWrite(platform::JsonTag<Rgb>, const Rgb& c) {
    // Just enough for the hash sign, six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

struct Skin {
    std::vector<Rgb> mColors;
    std::map<EColorType, Rgb> mByCar;
};
CL_JSON_FIELDS(Skin, mColors, mByCar)

TEST(JsonBind, CustomHooksAndEnumKeys) {
    Skin skin;
    skin.mColors = {{255, 0, 16}};
    skin.mByCar = {{EColorType::ect_red, {1, 2, 3}}};
    const std::string text = platform::ToJsonText(skin);
    // The enum key becomes the decimal text of its value, "1001", because JSON member names are
    // strings. The hook supplies the colour both as an array element and as a map value.
    EXPECT_EQ(text, R"({"mColors":["#ff0010"],"mByCar":{"1001":"#010203"}})");
    Skin back;
    JsonErrors errors;
    ASSERT_TRUE(platform::FromJsonText(text, back, errors)) << errors.Text();
    EXPECT_EQ(back.mColors, skin.mColors);
    EXPECT_EQ(back.mByCar, skin.mByCar);

    EXPECT_FALSE(platform::FromJsonText(R"({"mColors":["#ff0010",3]})", back, errors));
    // The hook gives only the message; the path mColors[1] comes from the containers being read
    // around it.
    EXPECT_EQ(errors.All().back().Text(), R"(field "mColors[1]": expected a colour "#rrggbb")");
}

struct Base {
    int ID = 0;
};
struct Derived : Base {
    std::string Icon;
};
// ID belongs to Base but must be named here. Base has no list of its own, so nothing would be
// picked up from it.
CL_JSON_FIELDS(Derived, ID, Icon)

TEST(JsonBind, DerivedListsNameBaseFields) {
    Derived d;
    JsonErrors errors;
    ASSERT_TRUE(platform::FromJsonText(R"({"id":5,"icon":"a.png"})", d, errors));
    EXPECT_EQ(d.ID, 5);
    EXPECT_EQ(platform::ToJsonText(d), R"({"ID":5,"Icon":"a.png"})");
    static_assert(!platform::JsonBound<Base>);
}

struct Component {
    float mSpeed = 0;
    Point mTarget;
};
CL_JSON_FIELDS(Component, mSpeed, mTarget)

TEST(JsonBind, ReadJsonFieldsReportsUnknownMembersOnRequest) {
    // Holds two unknown names at different depths: the misspelt mSpeeed at the top and z inside
    // mTarget.
    const Json obj = Json::parse(R"({"mSpeeed":2,"mSpeed":3,"mTarget":{"x":1,"z":2}})");
    Component c;
    JsonErrors errors;
    EXPECT_TRUE(platform::ReadJsonFields(obj, c, errors, "Prefabs/Car", "Car.UCar"));
    EXPECT_TRUE(errors.Empty());

    // With the option on, unknown names make the result false although the known members are still
    // read. The nested z is reported first, while mTarget is being read, and mSpeeed follows after
    // the known fields.
    EXPECT_FALSE(
        platform::ReadJsonFields(obj, c, errors, "Prefabs/Car", "Car.UCar", {.reportUnknown = true}));
    EXPECT_EQ(errors.Text(),
              "Prefabs/Car: field \"Car.UCar.mTarget.z\": no field of this name\n"
              "Prefabs/Car: field \"Car.UCar.mSpeeed\": no field of this name");
    EXPECT_EQ(c.mSpeed, 3);
    EXPECT_EQ(c.mTarget, (Point{1, 0}));
}

// The largest field list the macro takes.
struct Wide64 {
    // Each value equals the number in its name, so one counter can check both key and value.
    int f1 = 1, f2 = 2, f3 = 3, f4 = 4, f5 = 5, f6 = 6, f7 = 7, f8 = 8, f9 = 9, f10 = 10, f11 = 11, f12 = 12,
        f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19, f20 = 20, f21 = 21, f22 = 22,
        f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29, f30 = 30, f31 = 31, f32 = 32,
        f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39, f40 = 40, f41 = 41, f42 = 42,
        f43 = 43, f44 = 44, f45 = 45, f46 = 46, f47 = 47, f48 = 48, f49 = 49, f50 = 50, f51 = 51, f52 = 52,
        f53 = 53, f54 = 54, f55 = 55, f56 = 56, f57 = 57, f58 = 58, f59 = 59, f60 = 60, f61 = 61, f62 = 62,
        f63 = 63, f64 = 64;
};
CL_JSON_FIELDS(Wide64, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
               f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38,
               f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57,
               f58, f59, f60, f61, f62, f63, f64);

TEST(JsonBind, SixtyFourFieldsInOrder) {
    const Json j = platform::ToJson(Wide64{});
    ASSERT_EQ(j.size(), 64u);
    int expected = 1;
    // Relies on Json keeping insertion order; sorted by name, f10 would come right after f1.
    for (auto it = j.begin(); it != j.end(); ++it, ++expected) {
        EXPECT_EQ(it.key(), "f" + std::to_string(expected));
        EXPECT_EQ(it.value(), expected);
    }
    Wide64 w;
    JsonErrors errors;
    // Touches just the two ends of the list, and f63 shows that the neighbour of the last field is
    // left alone.
    ASSERT_TRUE(platform::FromJsonText(R"({"F64":-1,"f1":-2})", w, errors));
    EXPECT_EQ(w.f64, -1);
    EXPECT_EQ(w.f1, -2);
    EXPECT_EQ(w.f63, 63);
}

}  // namespace bindtest
