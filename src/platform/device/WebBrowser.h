#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

// Opens web pages (privacy policy, terms, store page) in the desktop's browser
// through xdg-open. Only http and https addresses are passed on; the address
// travels as a single argument to a program started without a shell, so no
// text in it can run commands.
class WebBrowser {
  public:
    // Starts argv[0] (looked up on PATH) without waiting for it. Returns false and
    // fills `error` when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
    static bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);

    explicit WebBrowser(Log& log, Spawner spawner = SpawnDetached);

    bool Open(std::string_view url);
    static bool IsAllowedUrl(std::string_view url);

  private:
    Log& mLog;
    Spawner mSpawner;
};

}  // namespace platform
