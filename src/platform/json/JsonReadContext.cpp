/*
 * Keeps the path of the value being read in one shared string. Each step appends its piece and
 * returns a Scope that cuts the string back, so scopes must end in reverse order of creation.
 */
#include "platform/json/JsonReadContext.h"

#include <fmt/format.h>

namespace platform {

void JsonReadContext::Fail(std::string message) {
    ++mFailures;
    mErrors.Add(JsonError{mFile, mPath, 0, std::move(message)});
}

JsonReadContext::Scope JsonReadContext::Member(std::string_view name) {
    // Measured before the dot is added, so the scope removes the dot too.
    const std::size_t length = mPath.size();
    if (!mPath.empty()) mPath += '.';
    mPath += name;
    return Scope(*this, length);
}

JsonReadContext::Scope JsonReadContext::Index(std::size_t index) {
    const std::size_t length = mPath.size();
    mPath += fmt::format("[{}]", index);
    return Scope(*this, length);
}

JsonReadContext::Scope JsonReadContext::Key(std::string_view key) {
    const std::size_t length = mPath.size();
    mPath += fmt::format("[{}]", key);
    return Scope(*this, length);
}

}  // namespace platform
