// GlProgram: a compiled and linked GLSL ES 3.00 program with its uniform
// locations looked up once. Building may be split in two: Start hands the
// sources to the driver, Finish checks what it made. Between the two the
// driver compiles on its own (in a browser, in the GPU process, and with
// KHR_parallel_shader_compile Ready says when it is done without waiting), so
// a start-up can do other work meanwhile instead of waiting on the compiler.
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
    /// The first half of Build: the sources compiled and linked, nothing checked yet.
    void Start(const char* name, const char* vertexSource, const char* fragmentSource);
    /// True once Finish would not wait for the compiler (always, where the
    /// driver cannot tell: Finish then waits).
    bool Ready() const;
    /// The second half: false with the compiler's log in `error` when the
    /// sources did not make a program.
    bool Finish(std::string& error);

    GLuint Id() const { return m_program; }
    /// Deletes the program (Build makes it again).
    void Drop();
    /// -1 when the program has no such uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

    /// Lets Ready ask the driver (KHR_parallel_shader_compile), where it can; once per context.
    static void AskForParallelCompile();

private:
    void DropShaders();

    GLuint m_program = 0;
    GLuint m_vertex = 0, m_fragment = 0;  // between Start and Finish
    const char* m_name = "";
};
