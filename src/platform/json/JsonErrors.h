#pragma once

#include <string>
#include <vector>

namespace platform {

// One problem found while parsing or reading JSON: where it was (resource,
// field path, line) and what was wrong.
struct JsonError {
    std::string file;     // resource path, e.g. "Json/Item"; may be empty
    std::string field;    // field path, e.g. "rows[3].price"; empty for parse errors
    int line = 0;         // 1-based line of a parse error; 0 when not known
    std::string message;  // e.g. "expected a number, got string"

    // `Json/Item: field "rows[3].price": expected a number, got string` or
    // `Map/Map_1:12: parse error: ...`.
    std::string Text() const;
};

// Collects the problems of one or more reads so the caller decides how to
// log them; reading never throws and never stops at the first problem.
class JsonErrors {
  public:
    void Add(JsonError error) { mErrors.push_back(std::move(error)); }
    bool Empty() const { return mErrors.empty(); }
    int Count() const { return static_cast<int>(mErrors.size()); }
    const std::vector<JsonError>& All() const { return mErrors; }
    void Clear() { mErrors.clear(); }
    // Every error's Text(), one per line.
    std::string Text() const;

  private:
    std::vector<JsonError> mErrors;
};

}  // namespace platform
