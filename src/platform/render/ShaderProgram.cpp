/*
 * Compiles and links GLSL programs and ties each one to the GL context that made it. Build goes
 * through the static Link, which also serves callers that own the program name themselves, and
 * then registers the result with the context. The destructor releases the program if that context
 * is still alive, while ForgetGpu drops the name without touching GL.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/render/Gl.h"

namespace platform {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the text is terminated even when the driver reports no log.
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (auto ctx = LiveContext(mOwner)) {
        if (mProgram) {
            glDeleteProgram(mProgram);
            ctx->Count(GlObject::Program, -1);
        }
        ctx->Untrack(*this);
    }
}

// Makes no GL calls. Afterwards Handle is 0 and Uniform returns -1 until Build runs again.
void ShaderProgram::ForgetGpu() {
    mProgram = 0;
    mOwner.reset();
}

bool ShaderProgram::Build(const std::shared_ptr<GlContext>& context, const char* vertex, const char* fragment,
                          std::string& error) {
    // The old program goes first, so a failed rebuild leaves the object empty rather than with its
    // former program.
    if (auto ctx = LiveContext(mOwner); ctx && mProgram) {
        glDeleteProgram(mProgram);
        ctx->Count(GlObject::Program, -1);
        ctx->Untrack(*this);
    }
    mOwner = context;
    mProgram = Link(vertex, fragment, error);
    // Counted and tracked only on success, to balance the release in Build and the destructor.
    if (mProgram && context) {
        context->Count(GlObject::Program, 1);
        context->Track(*this);
    }
    return mProgram != 0;
}

unsigned ShaderProgram::Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect at link time, so they must precede glLinkProgram. The numbers match the
    // layout qualifiers in ShaderSources; names a shader lacks are ignored.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aColor");
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Locations belong to one link and must be fetched again after a rebuild. GL silently ignores
// writes to -1.
int ShaderProgram::Uniform(const char* name) const {
    return mProgram ? glGetUniformLocation(mProgram, name) : -1;
}

}  // namespace platform
