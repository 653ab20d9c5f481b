#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace platform {
class Engine;
}

namespace carline {

class GameHost;
class AutomationServer;

// Raised by a command to answer {"ok":false,"error":what()}; the loop goes on.
class AutomationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One entry of the command table: the "cmd" name and what it does. The
// handler returns the reply's members besides "ok".
struct AutomationCommand {
    std::string_view name;
    platform::Json (*handler)(AutomationServer& server, const platform::Json& request);
};

// The QA harness: reads one JSON command per line, runs it against the
// host's engine and answers with one compact JSON line. Frames only advance
// when a command asks for them, so a script sees a deterministic game.
class AutomationServer {
  public:
    // Starts with the built-in command table.
    explicit AutomationServer(GameHost& host);

    // Adds or replaces a command.
    void Add(AutomationCommand command);
    const AutomationCommand* Find(std::string_view name) const;

    // Runs one request line and returns the reply; never throws.
    platform::Json Handle(std::string_view line);
    // Serves `in` until EOF or "quit"; returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    void RequestQuit() { mQuit = true; }
    bool QuitRequested() const { return mQuit; }

    GameHost& Host() { return mHost; }
    platform::Engine& GetEngine();

    // One engine frame at the fixed step.
    void Frame();
    void Frames(int count);

    // Request members; a missing or mistyped member raises AutomationError.
    static double Number(const platform::Json& request, std::string_view key);
    static int Integer(const platform::Json& request, std::string_view key);
    static std::string String(const platform::Json& request, std::string_view key);
    // A file path: a non-empty string without NUL characters (the file
    // system would stop at the first and write another file than named).
    static std::string Path(const platform::Json& request, std::string_view key);

  private:
    GameHost& mHost;
    std::vector<AutomationCommand> mCommands;
    bool mQuit = false;
};

// Serves the automation protocol on `in`/`out` (see docs/automation.md).
int RunAutomation(GameHost& host, std::istream& in, std::ostream& out);

}  // namespace carline
