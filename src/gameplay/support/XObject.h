#pragma once

#include <string>

namespace carline {

// Base of the plain objects that hold scene resources (timers, pools): they
// must be released with Dispose(), and one that is dropped without it is
// reported, since it usually means a handler or an instance outlived its level.
class XObject {
  public:
    explicit XObject(std::string typeName) : mTypeName(std::move(typeName)) {}
    virtual ~XObject();
    XObject(const XObject&) = delete;
    XObject& operator=(const XObject&) = delete;

    // Runs OnDispose() the first time only.
    void Dispose();
    bool IsDisposed() const { return mDisposed; }

    const std::string& DebugName() const { return mDebugName; }
    void SetDebugName(std::string name) { mDebugName = std::move(name); }
    const std::string& TypeName() const { return mTypeName; }

  protected:
    virtual void OnDispose() {}

    bool mDisposed = false;

  private:
    std::string mTypeName;
    std::string mDebugName;
};

}  // namespace carline
