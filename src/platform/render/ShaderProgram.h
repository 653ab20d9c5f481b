#pragma once

#include <memory>
#include <string>

#include "platform/render/GlContext.h"

namespace platform {

// A linked GLSL ES program; freed with the object while its context lives.
// Its owner builds it again from the shader text in a new context.
class ShaderProgram final : public GpuResource {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log.
    bool Build(const std::shared_ptr<GlContext>& context, const char* vertex, const char* fragment,
               std::string& error);
    // The same for a caller that manages the program's lifetime itself: the
    // program's name, or 0 with the driver's log.
    static unsigned Link(const char* vertex, const char* fragment, std::string& error);
    unsigned Handle() const { return mProgram; }
    int Uniform(const char* name) const;
    void ForgetGpu() override;

  private:
    GlContextRef mOwner;
    unsigned mProgram = 0;
};

}  // namespace platform
