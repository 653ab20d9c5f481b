/*
 * Feeds small JSON clips to the clip reader and checks two things: the values sampled from the
 * keys, and the errors reported for malformed timelines. Text goes through ReadClip, which wraps
 * the caller's JsonErrors in a read context. The errors object therefore has to outlive the call
 * and be looked at before the clip is used. Sampling is static and takes a timeline and a time, so
 * these tests need no engine or scene.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimClip.h"
#include "platform/json/JsonReadContext.h"

using namespace platform;

namespace {

AnimClip ReadClip(const std::string& text, JsonErrors& errors) {
    JsonReadContext ctx(errors, "Anim/Test", "animations.a");
    return AnimClip::Read(Json::parse(text), "a", ctx);
}

}  // namespace

TEST(AnimClip, SamplesKeysLinearSteppedAndEased) {
    JsonErrors errors;
    // The curve named on a key shapes the stretch that leaves it. "stepped" at time 1 holds 10
    // until time 2, while the first key names no curve and so runs linearly.
    AnimClip clip = ReadClip(R"({"timelines": {"Star": {"rotation": [
        {"time": 0, "value": 0}, {"time": 1, "value": 10, "curve": "stepped"},
        {"time": 2, "value": 20, "curve": "OutQuad"}, {"time": 3, "value": 30}]}}})",
                             errors);
    ASSERT_TRUE(errors.Empty()) << errors.Text();
    ASSERT_EQ(clip.timelines.size(), 1u);
    EXPECT_FLOAT_EQ(clip.duration, 3.f);  // no "duration": the last key
    const auto& tl = clip.timelines[0];
    // Times outside the keys clamp to the first or last value. At 2.5 the OutQuad stretch is half
    // done, so it has covered 1 - 0.5 * 0.5 = 0.75 of the way from 20 to 30, which gives 27.5.
    const struct {
        float time, value;
    } cases[] = {{-1.f, 0.f},   {0.f, 0.f},  {0.5f, 5.f},   {1.f, 10.f}, {1.5f, 10.f},
                 {1.99f, 10.f}, {2.f, 20.f}, {2.5f, 27.5f}, {3.f, 30.f}, {9.f, 30.f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AnimClip::Sample(tl, c.time).x, c.value, 1e-4f) << "at " << c.time;
}

TEST(AnimClip, FramesPickTheKeyInForceAndDurationCanOutlastKeys) {
    JsonErrors errors;
    AnimClip clip = ReadClip(R"({"duration": 2, "timelines": {"Coin": {"frame": [
        {"time": 0, "value": "F1"}, {"time": 0.5, "value": "F2"}, {"time": 1, "value": "F3"}]}}})",
                             errors);
    ASSERT_TRUE(errors.Empty()) << errors.Text();
    EXPECT_FLOAT_EQ(clip.duration, 2.f);
    // A frame timeline samples to an index in x, not to a blend: F1 is 0, F2 is 1 and F3 is 2. A
    // key takes over exactly at its own time, and the last one holds through the extra second of
    // duration.
    const auto& tl = clip.timelines[0];
    EXPECT_EQ(AnimClip::Sample(tl, 0.49f).x, 0.f);
    EXPECT_EQ(AnimClip::Sample(tl, 0.5f).x, 1.f);
    EXPECT_EQ(AnimClip::Sample(tl, 1.7f).x, 2.f);
}

TEST(AnimClip, ReportsBadTimelinesWithTheirFieldAndKeepsTheRest) {
    // Each row has one fault, because the loop demands exactly one error.
    const struct {
        const char* timelines;
        const char* field;
        const char* message;
    } cases[] = {
        {R"({"S": {"wobble": [{"time": 0, "value": 1}]}})", "timelines[S].wobble", "unknown property"},
        {R"({"S": {"scale": [{"time": 1, "value": 1}, {"time": 0.5, "value": 2}]}})", "timelines[S].scale[1]",
         "time order"},
        {R"({"S": {"position": [{"time": 0, "value": 3}]}})", "timelines[S].position[0].value",
         "expected an array"},
        {R"({"S": {"position": [{"time": 0, "value": [1, 2]}, {"time": 1, "value": [1, 2, 3]}]}})",
         "timelines[S].position[1]", "same number"},
        {R"({"S": {"alpha": [{"time": 0, "value": "high"}]}})", "timelines[S].alpha[0].value",
         "expected a number"},
        {R"({"S": {"alpha": [{"time": -1, "value": 1}]}})", "timelines[S].alpha[0].time", "0 or more"},
        {R"({"S": {"alpha": [{"time": 0, "value": 1, "curve": "bouncy"}]}})", "timelines[S].alpha[0].curve",
         "\"bouncy\""},
        {R"({"S": {"frame": [{"time": 0, "value": 2}]}})", "timelines[S].frame[0].value", "name of a child"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timelines);
        JsonErrors errors;
        Json json = Json::parse(std::string(R"({"timelines": )") + c.timelines + "}");
        // A good timeline beside the faulty one shows that a bad property is dropped without
        // losing the rest of the clip.
        json["timelines"]["Ok"] = Json::parse(R"({"alpha": [{"time": 0, "value": 1}]})");
        JsonReadContext ctx(errors, "Anim/Test", "animations.a");
        AnimClip clip = AnimClip::Read(json, "a", ctx);
        ASSERT_EQ(errors.Count(), 1) << errors.Text();
        EXPECT_NE(errors.Text().find("Anim/Test"), std::string::npos) << errors.Text();
        EXPECT_NE(errors.Text().find(c.field), std::string::npos) << errors.Text();
        EXPECT_NE(errors.Text().find(c.message), std::string::npos) << errors.Text();
        ASSERT_EQ(clip.timelines.size(), 1u);
        EXPECT_EQ(clip.timelines[0].target, "Ok");
    }
}
