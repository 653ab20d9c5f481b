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
    if (mProgram && mOwner.lock()) glDeleteProgram(mProgram);
}

bool ShaderProgram::Build(const std::shared_ptr<GlContext>& context, const char* vertex, const char* fragment,
                          std::string& error) {
    mOwner = context;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glBindAttribLocation(mProgram, 0, "aPosition");
    glBindAttribLocation(mProgram, 1, "aNormal");
    glBindAttribLocation(mProgram, 2, "aUv");
    glBindAttribLocation(mProgram, 3, "aColor");
    glLinkProgram(mProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(mProgram, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetProgramInfoLog(mProgram, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(mProgram);
        mProgram = 0;
        return false;
    }
    return true;
}

int ShaderProgram::Uniform(const char* name) const {
    return mProgram ? glGetUniformLocation(mProgram, name) : -1;
}

}  // namespace platform
