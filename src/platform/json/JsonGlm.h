#pragma once

// JSON forms of the glm types: vectors as arrays of their components,
// quaternions as [x, y, z, w]. A value of the wrong length or with a bad
// component (null included: a vector has no missing component) is reported
// and left unchanged as a whole.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/json/JsonBind.h"

namespace platform {

namespace detail {

template <class Value, class Component, std::size_t N>
void ReadComponents(const Json& j, Value& out, JsonReadContext& ctx,
                    std::array<Component Value::*, N> parts) {
    if (!j.is_array() || j.size() != N) {
        ctx.Fail(ExpectedArrayOf(N, j));
        return;
    }
    Value value = out;
    const int before = ctx.Failures();
    for (std::size_t i = 0; i < N; ++i) {
        auto scope = ctx.Index(i);
        if (j[i].is_null()) {
            ctx.Fail("expected a number, got null");
            continue;
        }
        ReadJsonValue(j[i], value.*parts[i], ctx);
    }
    if (ctx.Failures() == before) out = value;
}

template <class Value, class Component, std::size_t N>
Json WriteComponents(const Value& v, std::array<Component Value::*, N> parts) {
    Json array = Json::array();
    for (Component Value::*part : parts)
        array.push_back(WriteJsonValue(v.*part));
    return array;
}

template <class V>
constexpr auto VecParts() {
    using T = typename V::value_type;
    if constexpr (V::length() == 2) {
        return std::array<T V::*, 2>{&V::x, &V::y};
    } else if constexpr (V::length() == 3) {
        return std::array<T V::*, 3>{&V::x, &V::y, &V::z};
    } else {
        return std::array<T V::*, 4>{&V::x, &V::y, &V::z, &V::w};
    }
}

}  // namespace detail

template <glm::length_t L, class T, glm::qualifier Q>
struct JsonAdapter<glm::vec<L, T, Q>> {
    using Vec = glm::vec<L, T, Q>;
    static void Read(const Json& j, Vec& out, JsonReadContext& ctx) {
        detail::ReadComponents(j, out, ctx, detail::VecParts<Vec>());
    }
    static Json Write(const Vec& v) { return detail::WriteComponents(v, detail::VecParts<Vec>()); }
};

template <class T, glm::qualifier Q>
struct JsonAdapter<glm::qua<T, Q>> {
    using Quat = glm::qua<T, Q>;
    static constexpr std::array<T Quat::*, 4> kParts{&Quat::x, &Quat::y, &Quat::z, &Quat::w};
    static void Read(const Json& j, Quat& out, JsonReadContext& ctx) {
        detail::ReadComponents(j, out, ctx, kParts);
    }
    static Json Write(const Quat& q) { return detail::WriteComponents(q, kParts); }
};

}  // namespace platform
