/*
 * Maps enumerations to and from JSON through a constexpr table of names. CL_JSON_ENUM_NAMES
 * defines the table and the two hooks for one enumeration, and the hooks forward to the templates
 * here. The reader accepts both forms the writer can produce, a name or a plain integer.
 */
#pragma once

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/json/JsonBind.h"

namespace platform {

// Reads an enumeration written by name in authored files ("additive"), with
// letter case not significant; a plain integer is accepted too.
template <class E, size_t N>
void ReadEnumByName(const Json& j, E& out, JsonReadContext& ctx,
                    const std::array<std::pair<std::string_view, E>, N>& names) {
    // Takes back the number that WriteEnumByName emits for a value without a name.
    if (j.is_number_integer()) {
        out = static_cast<E>(j.get<int>());
        return;
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        for (const auto& [name, value] : names) {
            // Equal sizes are needed before the loop below, which indexes both strings with the
            // same i.
            if (name.size() != text.size()) continue;
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(name[i])) ==
                       std::tolower(static_cast<unsigned char>(text[i]));
            if (same) {
                out = value;
                return;
            }
        }
    }
    // No match leaves `out` as it was and reports the choices, for example: one of "perspective"
    // "orthographic", got "persp".
    std::string expected = "one of";
    for (const auto& entry : names)
        expected += std::string(" \"") + std::string(entry.first) + "\"";
    ctx.Fail(expected + ", got " + j.dump());
}

template <class E, size_t N>
Json WriteEnumByName(E value, const std::array<std::pair<std::string_view, E>, N>& names) {
    // The first entry with this value wins, so if a table lists two names for one value, both are
    // read but the earlier is written.
    for (const auto& [name, v] : names)
        if (v == value) return Json(std::string(name));
    return Json(static_cast<int>(value));
}

}  // namespace platform

// Declares the JSON hooks of enumeration E from a table of (name, value) pairs.
#define CL_JSON_ENUM_NAMES(E, ...)                                                    \
    inline constexpr std::array kJsonNames##E = {__VA_ARGS__};                        \
    inline void ClJsonRead(::platform::JsonTag<E>, const ::platform::Json& j, E& out, \
                           ::platform::JsonReadContext& ctx) {                        \
        ::platform::ReadEnumByName(j, out, ctx, kJsonNames##E);                       \
    }                                                                                 \
    inline ::platform::Json ClJsonWrite(::platform::JsonTag<E>, const E& v) {         \
        return ::platform::WriteEnumByName(v, kJsonNames##E);                         \
    }
