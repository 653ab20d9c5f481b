#include "platform/json/Json.h"

#include <fmt/format.h>
#include <algorithm>

namespace platform {

namespace {

struct TextPosition {
    int line = 1;
    int column = 1;
};

// Position of the byte at `offset` (0-based), counting lines by '\n'.
TextPosition PositionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPosition pos;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            lineStart = i + 1;
        }
    }
    pos.column = static_cast<int>(offset - lineStart) + 1;
    return pos;
}

// Offset of the first bracket that opens a level deeper than kMaxJsonDepth,
// or npos. Brackets inside strings do not count.
std::size_t FindTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann prefixes its message with an id and its own position; the error
// carries the line separately, so keep only the description.
std::string_view Description(std::string_view what) {
    const std::size_t at = what.find(": ");
    return at == std::string_view::npos ? what : what.substr(at + 2);
}

void AddParseError(JsonErrors& errors, std::string_view text, std::string_view file, std::size_t offset,
                   std::string_view description) {
    const TextPosition pos = PositionOf(text, offset);
    errors.Add(JsonError{
        std::string(file), {}, pos.line, fmt::format("parse error: column {}: {}", pos.column, description)});
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view file, JsonErrors& errors) {
    if (const std::size_t deep = FindTooDeep(text); deep != std::string_view::npos) {
        AddParseError(errors, text, file, deep, fmt::format("nesting deeper than {} levels", kMaxJsonDepth));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 and points at the byte that failed.
        AddParseError(errors, text, file, e.byte > 0 ? e.byte - 1 : 0, Description(e.what()));
    } catch (const std::exception& e) {
        errors.Add(JsonError{std::string(file), {}, 0, fmt::format("parse error: {}", e.what())});
    }
    return std::nullopt;
}

std::string WriteJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
