#include "platform/json/JsonBind.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace platform::detail {

namespace {

// The JSON kind of `j` as error messages name it.
std::string_view KindName(const Json& j) {
    return j.type_name();
}

void FailOutOfRange(const Json& j, std::string_view range, JsonReadContext& ctx) {
    ctx.Fail(fmt::format("number {} is out of range {}", j.dump(), range));
}

// Doubles in [-2^63, 2^64) convert to a 64-bit integer of one sign or the other.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// An integral JSON number as sign and magnitude, or a recorded error.
struct IntegerValue {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

bool ReadInteger(const Json& j, IntegerValue& out, std::string_view range, JsonReadContext& ctx) {
    if (j.is_number_unsigned()) {
        out = {false, j.get<std::uint64_t>()};
    } else if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        // Magnitude of INT64_MIN does not fit int64, so negate in unsigned arithmetic.
        out = {v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)};
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            ctx.Fail(fmt::format("expected an integer, got {}", j.dump()));
            return false;
        }
        if (d < -kTwoTo63 || d >= kTwoTo64) {
            FailOutOfRange(j, range, ctx);
            return false;
        }
        out = d < 0 ? IntegerValue{true, 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(d))}
                    : IntegerValue{false, static_cast<std::uint64_t>(d)};
    } else {
        ctx.Fail(Expected("a number", j));
        return false;
    }
    return true;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string Expected(std::string_view what, const Json& got) {
    return fmt::format("expected {}, got {}", what, KindName(got));
}

std::string ExpectedArrayOf(std::size_t count, const Json& got) {
    if (got.is_array()) return fmt::format("expected an array of {} elements, got {}", count, got.size());
    return fmt::format("expected an array of {} elements, got {}", count, KindName(got));
}

bool ReadSignedInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out,
                       JsonReadContext& ctx) {
    const std::string range = fmt::format("[{}, {}]", min, max);
    IntegerValue v;
    if (!ReadInteger(j, v, range, ctx)) return false;
    const std::uint64_t minMagnitude = 0 - static_cast<std::uint64_t>(min);
    const bool fits =
        v.negative ? v.magnitude <= minMagnitude : v.magnitude <= static_cast<std::uint64_t>(max);
    if (!fits) {
        FailOutOfRange(j, range, ctx);
        return false;
    }
    out = v.negative ? static_cast<std::int64_t>(0 - v.magnitude) : static_cast<std::int64_t>(v.magnitude);
    return true;
}

bool ReadUnsignedInteger(const Json& j, std::uint64_t max, std::uint64_t& out, JsonReadContext& ctx) {
    const std::string range = fmt::format("[0, {}]", max);
    IntegerValue v;
    if (!ReadInteger(j, v, range, ctx)) return false;
    if ((v.negative && v.magnitude != 0) || v.magnitude > max) {
        FailOutOfRange(j, range, ctx);
        return false;
    }
    out = v.magnitude;
    return true;
}

bool ReadDouble(const Json& j, double& out, JsonReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail(Expected("a number", j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool ReadFloat(const Json& j, float& out, JsonReadContext& ctx) {
    double d = 0;
    if (!ReadDouble(j, d, ctx)) return false;
    // Below max + half an ulp a double still rounds to the largest float (the
    // shortest text of that float names a double slightly above it).
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    if (std::isfinite(d) && std::fabs(d) >= kFloatLimit) {
        FailOutOfRange(j, "of float", ctx);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json();
    // The shortest text that reads back as this float, held as the double it
    // names, so the writer prints 0.1 rather than 0.10000000149011612.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double d = 0;
    std::from_chars(text, written.ptr, d);
    // Text to double to float rounds twice; for the one float magnitude where
    // that lands on a neighbour (7.038531e-26), keep the exact value instead.
    if (static_cast<float>(d) != value) d = static_cast<double>(value);
    return Json(d);
}

Json DoubleToJson(double value) {
    return std::isfinite(value) ? Json(value) : Json();
}

const Json* FindMember(const Json& obj, std::string_view name) {
    const Json* caseless = nullptr;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        if (key == name) return &it.value();
        if (caseless == nullptr && EqualsIgnoringCase(key, name)) caseless = &it.value();
    }
    return caseless;
}

void ReportUnknownMembers(const Json& obj, std::span<const std::string_view> names, JsonReadContext& ctx) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const bool known = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
            return EqualsIgnoringCase(it.key(), name);
        });
        if (!known) {
            auto scope = ctx.Member(it.key());
            ctx.Fail("no field of this name");
        }
    }
}

void FailBadKey(std::string_view key, bool outOfRange, JsonReadContext& ctx) {
    ctx.Fail(outOfRange ? fmt::format("member name \"{}\" is out of range for the key", key)
                        : fmt::format("member name \"{}\" is not a decimal integer", key));
}

}  // namespace platform::detail
