#include "platform/device/WebBrowser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

namespace {

constexpr size_t kMaxUrlLength = 8192;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

WebBrowser::WebBrowser(Log& log, Spawner spawner) : mLog(log), mSpawner(std::move(spawner)) {}

bool WebBrowser::IsAllowedUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t hostStart;
    if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    // An address needs a host, and no whitespace or control characters that a
    // browser might cut or reinterpret.
    if (hostStart == url.size() || std::string_view("/?#").find(url[hostStart]) != std::string_view::npos)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool WebBrowser::Open(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        mLog.Warningf("browser: refused to open '{:.200}': only http and https addresses are opened", url);
        return false;
    }
    std::string error;
    if (!mSpawner({"xdg-open", std::string(url)}, error)) {
        mLog.Errorf("browser: cannot open '{:.200}': {}", url, error);
        return false;
    }
    mLog.Infof("browser: opening '{:.200}'", url);
    return true;
}

bool WebBrowser::SpawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The helper must not hold the game's terminal input or inherit a blocked signal mask.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t empty;
    sigemptyset(&empty);
    posix_spawnattr_setsigmask(&attr, &empty);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = fmt::format("{}: {}", argv[0], std::strerror(rc));
        return false;
    }
    // The caller never waits, yet the child must be reaped or it stays a zombie.
    // A detached waiter for this one pid leaves signal handling and every other
    // child of the process untouched.
    try {
        std::thread([pid] {
            int status;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Started all the same; only its exit status stays unreaped.
    }
    return true;
}

}  // namespace platform
