/*
 * Exercises a run-time table of a type's JSON fields that works on objects through untyped
 * pointers. Of builds the table from the type's field list, in the same order, and the results
 * must match the typed binding in text and in errors. The table also remembers its type, which
 * lets the typed Read and Write refuse an object of another one.
 */
#include "platform/json/JsonFieldTable.h"

#include <gtest/gtest.h>

namespace fieldtabletest {

using platform::Json;
using platform::JsonErrors;
using platform::JsonFieldTable;

struct ULift {
    float mHeight = 1.0f;
    int mDelay = 0;
    glm::vec3 mAxis{0.0f, 1.0f, 0.0f};
};
CL_JSON_FIELDS(ULift, mHeight, mDelay, mAxis)

struct UOther {
    int mValue = 0;
};
CL_JSON_FIELDS(UOther, mValue)

TEST(JsonFieldTable, ReadsAndWritesLikeTheTypedBinding) {
    const JsonFieldTable table = JsonFieldTable::Of<ULift>();
    ASSERT_EQ(table.Fields().size(), 3u);
    EXPECT_EQ(table.Fields()[2].name, "mAxis");

    ULift lift;
    JsonErrors errors;
    const Json obj = Json::parse(R"({"MHEIGHT":2.5,"mAxis":[1,0,0],"mDelay":"soon","mColour":1})");
    // Through void*, as the prefab loader does with a component it made by name.
    platform::JsonReadContext ctx(errors, "Prefabs/Lift", "Lift.ULift", {.reportUnknown = true});
    // A void pointer carries no type, so the caller must make sure that it points to a ULift.
    EXPECT_FALSE(table.ReadErased(obj, &lift, ctx));
    EXPECT_EQ(lift.mHeight, 2.5f);
    EXPECT_EQ(lift.mAxis, glm::vec3(1, 0, 0));
    EXPECT_EQ(lift.mDelay, 0);
    EXPECT_EQ(errors.Text(),
              "Prefabs/Lift: field \"Lift.ULift.mDelay\": expected a number, got string\n"
              "Prefabs/Lift: field \"Lift.ULift.mColour\": no field of this name");

    EXPECT_EQ(platform::WriteJson(table.Write(lift)), platform::ToJsonText(lift));
}

TEST(JsonFieldTable, FindsFieldsByNameAndSetsOne) {
    const JsonFieldTable table = JsonFieldTable::Of<ULift>();
    EXPECT_EQ(table.Find("nothing"), nullptr);
    const JsonFieldTable::Field* field = table.Find("mdelay");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, "mDelay");

    ULift lift;
    JsonErrors errors;
    platform::JsonReadContext ctx(errors, "f");
    // The pointer is to the whole object and not to mDelay; the field finds its own member inside
    // it.
    field->read(Json(7), &lift, ctx);
    EXPECT_EQ(lift.mDelay, 7);
    EXPECT_EQ(field->write(&lift), Json(7));
}

TEST(JsonFieldTable, RefusesAnObjectOfAnotherType) {
    const JsonFieldTable table = JsonFieldTable::Of<ULift>();
    EXPECT_EQ(table.Type(), std::type_index(typeid(ULift)));
    UOther other;
    JsonErrors errors;
    // The mismatch counts as one error and nothing is read. Write has no collector to report to,
    // so it answers with null instead.
    EXPECT_FALSE(table.Read(Json::parse(R"({"mValue":3})"), other, errors, "f", "p"));
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(other.mValue, 0);
    EXPECT_TRUE(table.Write(other).is_null());
}

}  // namespace fieldtabletest
