#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonErrors.h"

namespace platform {

// The game's JSON value. Objects keep their members in insertion order, so a
// record is written with its fields in declaration order and a text read and
// written again keeps its member order.
using Json = nlohmann::ordered_json;

// Nesting deeper than this is refused by ParseJson: copying and writing a
// value recurse once per level, and no authored or stored text comes close.
inline constexpr int kMaxJsonDepth = 512;

// Parses `text` (UTF-8, an optional byte order mark is skipped). On a syntax
// error, invalid UTF-8 or nesting deeper than kMaxJsonDepth it records one
// error with `file` and the 1-based line and returns nullopt. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string_view file, JsonErrors& errors);

// Compact text without whitespace. Non-ASCII text is written as UTF-8, not as
// \u escapes; invalid UTF-8 in a string is replaced by U+FFFD rather than
// failing. Non-finite numbers are written as null.
std::string WriteJson(const Json& value);

}  // namespace platform
