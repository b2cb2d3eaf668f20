// GlProgram: a compiled and linked GLSL ES 3.00 program with its uniform
// locations looked up once.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <string>

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false with the compiler's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint Id() const { return m_program; }
    /// Deletes the program (Build makes it again).
    void Drop();
    /// -1 when the program has no such uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
    GLuint m_program = 0;
};
