/*
 * Formats recorded JSON errors as readable text; the list joins its entries' own texts with
 * newlines, in stored order.
 */
#include "platform/json/JsonErrors.h"

#include <fmt/format.h>

namespace platform {

std::string JsonError::Text() const {
    std::string text = file;
    if (line > 0) text += fmt::format(":{}", line);
    if (!text.empty()) text += ": ";
    if (!field.empty()) text += fmt::format("field \"{}\": ", field);
    text += message;
    return text;
}

std::string JsonErrors::Text() const {
    std::string text;
    for (const JsonError& error : mErrors) {
        if (!text.empty()) text += '\n';
        text += error.Text();
    }
    return text;
}

}  // namespace platform
