#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json/JsonErrors.h"

namespace platform {

struct ReadJsonOptions {
    // Record an error for each object member that matches no field. Off for
    // records and tables, whose texts may carry members the game ignores; the
    // prefab loader turns it on to warn about misspelt field names.
    bool reportUnknown = false;
};

// State of one read: where errors go, the resource being read and the path of
// the value currently being read ("rows[2].mColor"). Custom read hooks get it
// so their errors carry the same file and path as the built-in ones.
class JsonReadContext {
  public:
    JsonReadContext(JsonErrors& errors, std::string_view file, std::string_view path = {},
                    ReadJsonOptions options = {})
        : mErrors(errors), mFile(file), mPath(path), mOptions(options) {}
    JsonReadContext(const JsonReadContext&) = delete;
    JsonReadContext& operator=(const JsonReadContext&) = delete;

    // Records an error at the current path.
    void Fail(std::string message);
    // Errors recorded through this context so far.
    int Failures() const { return mFailures; }

    const std::string& Path() const { return mPath; }
    const std::string& File() const { return mFile; }
    const ReadJsonOptions& Options() const { return mOptions; }

    // Extends the path while alive; restores it when destroyed.
    class Scope {
      public:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { mContext.mPath.resize(mLength); }

      private:
        friend class JsonReadContext;
        Scope(JsonReadContext& context, std::size_t length) : mContext(context), mLength(length) {}
        JsonReadContext& mContext;
        std::size_t mLength;
    };

    // ".name" (or "name" at the top).
    [[nodiscard]] Scope Member(std::string_view name);
    // "[index]".
    [[nodiscard]] Scope Index(std::size_t index);
    // "[key]", for members of maps.
    [[nodiscard]] Scope Key(std::string_view key);

  private:
    JsonErrors& mErrors;
    std::string mFile;
    std::string mPath;
    ReadJsonOptions mOptions;
    int mFailures = 0;
};

}  // namespace platform
