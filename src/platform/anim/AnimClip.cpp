/*
 * Parses animation clips from JSON and evaluates their timelines at a given time. Read walks
 * targets, properties and keys, and the helpers check each key against its property's row in
 * kProperties. A bad key is reported through the context and drops its whole timeline, while the
 * other timelines are kept. Sample relies on what Read enforces, above all that keys stand in time
 * order.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <array>

#include "platform/json/JsonReadContext.h"

namespace platform {

namespace {

struct PropertyInfo {
    const char* name;
    AnimClip::Property property;
    int minArity, maxArity;  // numbers a value may have; 0 for the non-number kinds
};

// The rows must keep the order of the Property enum, because PropertyName uses the enum value as
// an index into this table. Read searches it by name instead.
constexpr std::array<PropertyInfo, 7> kProperties = {{
    {"position", AnimClip::Property::Position, 2, 3},
    {"rotation", AnimClip::Property::Rotation, 1, 3},
    {"scale", AnimClip::Property::Scale, 1, 3},
    {"color", AnimClip::Property::Color, 3, 4},
    {"alpha", AnimClip::Property::Alpha, 1, 1},
    {"frame", AnimClip::Property::Frame, 0, 0},
    {"active", AnimClip::Property::Active, 0, 0},
}};

std::string TypeOf(const Json& j) {
    return j.type_name();
}

// Numbers of a key value: a number or an array of numbers.
bool ReadNumbers(const Json& j, const PropertyInfo& info, glm::vec4& out, int& arity, JsonReadContext& ctx) {
    if (j.is_number()) {
        // Position and color need at least 2 and 3 numbers, so a bare number is refused for them.
        if (info.minArity > 1) {
            ctx.Fail("expected an array of " + std::to_string(info.minArity) + " to " +
                     std::to_string(info.maxArity) + " numbers, got a number");
            return false;
        }
        // Fills all four components, but arity 1 tells the user of the value that only x was
        // written in the asset.
        out = glm::vec4(j.get<float>());
        arity = 1;
        return true;
    }
    // An array needs at least two numbers even where one is allowed: rotation takes 5 or [0, 5]
    // but not [5]. For alpha the lower bound of 2 exceeds its maximum of 1, so no array passes.
    if (j.is_array() && int(j.size()) >= std::max(info.minArity, 2) && int(j.size()) <= info.maxArity) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                auto scope = ctx.Index(i);
                ctx.Fail("expected a number, got " + TypeOf(j[i]));
                return false;
            }
            out[int(i)] = j[i].get<float>();
        }
        arity = int(j.size());
        return true;
    }
    ctx.Fail("expected " + std::string(info.maxArity == 1 ? "a number" : "a number or an array of numbers") +
             " for " + info.name + ", got " +
             (j.is_array() ? std::to_string(j.size()) + " values" : TypeOf(j)));
    return false;
}

bool ReadValue(const Json& j, const PropertyInfo& info, AnimClip::Key& key, int& arity,
               JsonReadContext& ctx) {
    auto value = j.find("value");
    auto scope = ctx.Member("value");
    if (value == j.end()) {
        ctx.Fail("missing");
        return false;
    }
    if (info.property == AnimClip::Property::Frame) {
        if (!value->is_string()) {
            ctx.Fail("expected the name of a child, got " + TypeOf(*value));
            return false;
        }
        key.frame = value->get<std::string>();
        // A name cannot be interpolated, so the key holds until the next one.
        key.curve = AnimClip::Curve::Stepped;
        arity = 0;
    } else if (info.property == AnimClip::Property::Active) {
        if (!value->is_boolean()) {
            ctx.Fail("expected true or false, got " + TypeOf(*value));
            return false;
        }
        // Stored as a number so that flags go through Sample like other values; AnimBinding turns
        // it back by comparing with 0.5.
        key.value = glm::vec4(value->get<bool>() ? 1.f : 0.f);
        key.curve = AnimClip::Curve::Stepped;
        arity = 0;
    } else if (!ReadNumbers(*value, info, key.value, arity, ctx)) {
        return false;
    }
    return true;
}

bool ReadKey(const Json& j, const PropertyInfo& info, AnimClip::Key& key, int& arity, JsonReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a key object, got " + TypeOf(j));
        return false;
    }
    auto time = j.find("time");
    // The order of the tests matters: the value is read as a float only once it is known to exist
    // and be a number.
    if (time == j.end() || !time->is_number() || time->get<float>() < 0.f) {
        auto scope = ctx.Member("time");
        ctx.Fail("expected a time of 0 or more seconds");
        return false;
    }
    key.time = time->get<float>();
    if (!ReadValue(j, info, key, arity, ctx)) return false;
    // Runs after ReadValue because it needs the arity: at 0, for frame and active, a "curve"
    // member is ignored and the key stays stepped.
    if (auto curve = j.find("curve"); curve != j.end() && arity > 0) {
        auto curveScope = ctx.Member("curve");
        const std::string text = curve->is_string() ? curve->get<std::string>() : std::string();
        if (text == "linear") {
            key.curve = AnimClip::Curve::Linear;
        } else if (text == "stepped") {
            key.curve = AnimClip::Curve::Stepped;
        } else if (auto ease = ParseEase(text)) {
            key.curve = AnimClip::Curve::Eased;
            key.ease = *ease;
        } else {
            ctx.Fail("expected \"linear\", \"stepped\" or an easing name, got " +
                     (curve->is_string() ? "\"" + text + "\"" : TypeOf(*curve)));
            return false;
        }
    }
    return true;
}

}  // namespace

const char* AnimClip::PropertyName(Property property) {
    return kProperties[size_t(property)].name;
}

// Finds the last key at or before the time and moves from it towards the next one along its curve.
// With linear keys of 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.5 / 2 = 0.25 and the value
// 12.5.
glm::vec4 AnimClip::Sample(const Timeline& timeline, float time) {
    const auto& keys = timeline.keys;
    if (keys.empty()) return glm::vec4(0.f);
    // Finds the first key strictly later than the time. A time exactly on a key therefore uses
    // that key, and of several keys sharing a time the last one counts.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // Before the first key a Frame timeline answers with index 0, so the first key's child already
    // shows.
    if (after == keys.begin())
        return timeline.property == Property::Frame ? glm::vec4(0.f) : keys.front().value;
    const size_t i = size_t(after - keys.begin()) - 1;
    if (timeline.property == Property::Frame) return glm::vec4(float(i));
    const Key& a = keys[i];
    if (after == keys.end() || a.curve == Curve::Stepped) return a.value;
    const Key& b = *after;
    const float span = b.time - a.time;
    // With ordered keys a.time <= time < b.time, so the span is positive; the test guards the
    // division should a timeline be built in another order.
    float f = span > 0.f ? (time - a.time) / span : 1.f;
    if (a.curve == Curve::Eased) f = Evaluate(a.ease, f);
    return a.value + (b.value - a.value) * f;
}

// Returns whatever could be read: for JSON that is not an object, a clip with just its name. The
// loop and next fields are not read here and keep their defaults.
AnimClip AnimClip::Read(const Json& json, std::string name, JsonReadContext& ctx) {
    AnimClip clip;
    clip.name = std::move(name);
    if (!json.is_object()) {
        ctx.Fail("expected an object, got " + TypeOf(json));
        return clip;
    }
    float lastKey = 0.f;
    auto timelines = json.find("timelines");
    if (timelines != json.end()) {
        auto scope = ctx.Member("timelines");
        if (!timelines->is_object()) ctx.Fail("expected an object of targets, got " + TypeOf(*timelines));
        // The type is tested again in the loop condition, so a "timelines" member of the wrong
        // type is reported and then passed over; only object iterators have a key().
        for (auto target = timelines->begin(); timelines->is_object() && target != timelines->end();
             ++target) {
            auto targetScope = ctx.Key(target.key());
            if (!target->is_object()) {
                ctx.Fail("expected an object of properties, got " + TypeOf(*target));
                continue;
            }
            for (auto prop = target->begin(); prop != target->end(); ++prop) {
                auto propScope = ctx.Member(prop.key());
                auto info = std::find_if(kProperties.begin(), kProperties.end(),
                                         [&](const PropertyInfo& p) { return prop.key() == p.name; });
                if (info == kProperties.end()) {
                    ctx.Fail(
                        "unknown property; expected position, rotation, scale, color, alpha, frame or "
                        "active");
                    continue;
                }
                if (!prop->is_array() || prop->empty()) {
                    ctx.Fail("expected a non-empty array of keys");
                    continue;
                }
                Timeline timeline;
                // In the asset "." stands for the animated object itself, stored as the empty path
                // that AnimBinding resolves to its root.
                timeline.target = target.key() == "." ? std::string() : target.key();
                timeline.property = info->property;
                bool ok = true;
                for (size_t k = 0; k < prop->size() && ok; ++k) {
                    auto keyScope = ctx.Index(k);
                    Key key;
                    int arity = 0;
                    ok = ReadKey((*prop)[k], *info, key, arity, ctx);
                    if (!ok) break;
                    // The first key fixes the arity for the timeline, because one number and
                    // several mean different things, such as a turn about z against separate
                    // angles.
                    if (k == 0) {
                        timeline.arity = arity;
                    } else if (arity != timeline.arity) {
                        ctx.Fail("every key of a timeline needs the same number of values");
                        ok = false;
                    } else if (key.time < timeline.keys.back().time) {
                        // Equal times are accepted and make a jump: with two keys at 1 s, the
                        // value heads for the first and takes the second from 1 s on.
                        ctx.Fail("keys must be in time order");
                        ok = false;
                    }
                    if (ok) timeline.keys.push_back(std::move(key));
                }
                if (!ok) continue;
                // The array was not empty and each key passed, so back() exists. Dropped timelines
                // never get here and do not lengthen the clip.
                lastKey = std::max(lastKey, timeline.keys.back().time);
                clip.timelines.push_back(std::move(timeline));
            }
        }
    }
    // This default stays in place when "duration" is absent or invalid. A valid one replaces it,
    // even if it is shorter than the last key's time.
    clip.duration = lastKey;
    if (auto d = json.find("duration"); d != json.end()) {
        auto scope = ctx.Member("duration");
        if (d->is_number() && d->get<float>() >= 0.f)
            clip.duration = d->get<float>();
        else
            ctx.Fail("expected a duration of 0 or more seconds");
    }
    return clip;
}

}  // namespace platform
