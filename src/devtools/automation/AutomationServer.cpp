/*
 * Answers automation requests, one line of JSON in and one line out. Run reads a line and passes
 * it to Handle, which parses it, finds the handler by its "cmd" and wraps the result or the error
 * in a reply. Handlers read their arguments through the static helpers here, whose AutomationError
 * becomes the text of an error reply. Game time moves only through Frame and Frames, which
 * handlers call themselves.
 */
#include "devtools/automation/AutomationServer.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "devtools/automation/AutomationCommands.h"
#include "devtools/automation/AutomationRegistry.h"
#include "flow/GameHost.h"
#include "platform/core/Engine.h"

namespace carline {

using platform::Json;

// The registry must be filled before it is copied. Built-in commands go in first, so a registered
// command of the same name replaces the built-in one. Commands added to the registry later do not
// reach this server.
AutomationServer::AutomationServer(GameHost& host) : mHost(host) {
    RegisterAutomationCommands();
    for (const AutomationCommand& command : BuiltinAutomationCommands())
        Add(command);
    for (const AutomationCommand& command : AutomationRegistry::Get().Commands())
        Add(command);
}

void AutomationServer::Add(AutomationCommand command) {
    for (auto& existing : mCommands)
        if (existing.name == command.name) {
            existing = command;
            return;
        }
    mCommands.push_back(command);
}

// The pointer leads into mCommands, so it must not be kept across an Add, which may move the
// entries.
const AutomationCommand* AutomationServer::Find(std::string_view name) const {
    for (auto& command : mCommands)
        if (command.name == name) return &command;
    return nullptr;
}

platform::Engine& AutomationServer::GetEngine() {
    return mHost.GetEngine();
}

void AutomationServer::Frame() {
    GetEngine().Tick();
}

// A count of zero or less runs no frame.
void AutomationServer::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

namespace {

Json ErrorReply(std::string text) {
    Json reply = Json::object();
    reply["ok"] = false;
    reply["error"] = std::move(text);
    return reply;
}

// Returns a reference into the request, so the request must outlive its use.
const Json& Member(const Json& request, std::string_view key) {
    auto it = request.find(key);
    if (it == request.end()) throw AutomationError("missing \"" + std::string(key) + "\"");
    return *it;
}

}  // namespace

double AutomationServer::Number(const Json& request, std::string_view key) {
    const Json& value = Member(request, key);
    if (!value.is_number()) throw AutomationError("\"" + std::string(key) + "\" must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) throw AutomationError("\"" + std::string(key) + "\" must be finite");
    return number;
}

int AutomationServer::Integer(const Json& request, std::string_view key) {
    const Json& value = Member(request, key);
    if (!value.is_number_integer()) throw AutomationError("\"" + std::string(key) + "\" must be an integer");
    // A non-negative number may be stored as unsigned, so that case is compared as unsigned. Read
    // as signed, 18446744073709551611 would turn into -5 and pass. 3000000000 is refused here
    // because it exceeds 2147483647.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : (value.get<int64_t>() > INT32_MAX || value.get<int64_t>() < INT32_MIN))
        throw AutomationError("\"" + std::string(key) + "\" is out of range");
    return value.get<int>();
}

std::string AutomationServer::String(const Json& request, std::string_view key) {
    const Json& value = Member(request, key);
    if (!value.is_string()) throw AutomationError("\"" + std::string(key) + "\" must be a string");
    return value.get<std::string>();
}

std::string AutomationServer::Path(const Json& request, std::string_view key) {
    std::string path = String(request, key);
    if (path.empty()) throw AutomationError("\"" + std::string(key) + "\" is empty");
    if (path.find('\0') != std::string::npos)
        throw AutomationError("\"" + std::string(key) + "\" contains a NUL character");
    return path;
}

Json AutomationServer::Handle(std::string_view line) {
    platform::JsonErrors errors;
    std::optional<Json> request = platform::ParseJson(line, "automation", errors);
    // This reply and the next two return before "id" is looked up, so they carry no id.
    if (!request) return ErrorReply("malformed JSON: " + errors.Text());
    if (!request->is_object()) return ErrorReply("a command must be a JSON object");
    auto cmd = request->find("cmd");
    if (cmd == request->end() || !cmd->is_string()) return ErrorReply("missing \"cmd\"");
    const std::string name = cmd->get<std::string>();

    Json reply;
    if (const AutomationCommand* command = Find(name)) {
        try {
            Json result = command->handler(*this, *request);
            reply = Json::object();
            reply["ok"] = true;
            // The handler's members are copied after "ok", so a handler that returns its own "ok"
            // overrides the true set above.
            for (auto& [key, value] : result.items())
                reply[key] = value;
        } catch (const AutomationError& e) {
            // AutomationError must be caught first because it is a std::exception too. Its text is
            // sent as it stands, while other exceptions get the command's name in front.
            reply = ErrorReply(e.what());
        } catch (const std::exception& e) {
            reply = ErrorReply(std::string(name) + " failed: " + e.what());
        }
    } else {
        reply = ErrorReply("unknown command \"" + name + "\"");
    }
    // Echoes the id, of whatever JSON type, on success and on failure, so a client can match
    // replies to requests. It replaces an "id" member set by the handler.
    if (auto id = request->find("id"); id != request->end()) reply["id"] = *id;
    return reply;
}

int AutomationServer::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // mQuit is tested before reading, so the request that asks to quit still gets its reply and no
    // further line is consumed.
    while (!mQuit && std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << platform::WriteJson(Handle(line)) << '\n';
        // Flushed per reply, since a client on a pipe may wait for the answer before it sends its
        // next command.
        out.flush();
    }
    return 0;
}

int RunAutomation(GameHost& host, std::istream& in, std::ostream& out) {
    AutomationServer server(host);
    return server.Run(in, out);
}

}  // namespace carline
