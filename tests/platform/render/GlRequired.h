#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace carline::test {

// Whether this run must make GL contexts: scripts/test.sh sets
// CARLINE_REQUIRE_GL=1 once it has seen the machine make one, so that a GL
// test which cannot make its own context fails there instead of skipping
// quietly.
inline bool GlRequired() {
    const char* value = std::getenv("CARLINE_REQUIRE_GL");
    return value && std::string(value) == "1";
}

// Skips the calling test for want of a GL context (or SDL video), or fails
// it where a context is required. The caller returns right after.
inline void SkipWithoutGl(const std::string& why) {
    if (GlRequired()) GTEST_FAIL() << why << " (CARLINE_REQUIRE_GL=1: this machine makes GL contexts)";
    GTEST_SKIP() << why;
}

// Sets an environment variable for its lifetime and puts back what was
// there before, so one test's video driver does not leak into the next.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() { mOld ? ::setenv(mName.c_str(), mOld->c_str(), 1) : ::unsetenv(mName.c_str()); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string mName;
    std::optional<std::string> mOld;
};

}  // namespace carline::test
