// GlProgram: shader compilation with readable errors.
#include "platform/render/gl/GlProgram.h"

#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace {
// Turns a pair of shader sources into a linked program. Start issues the compile and link calls
// without asking for a result, Ready polls, and Finish reads the link status, which waits for the
// driver if need be. Success frees the shader objects and keeps the program; failure gathers a log
// and drops everything, so Id is 0 again. Build runs both halves at once. The GL context must be
// current for these calls, and for the destructor while it still holds objects.
constexpr GLenum COMPLETION_STATUS = 0x91B1;  // KHR_parallel_shader_compile's
bool g_parallelCompile = false;

GLuint StartShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// The compiler's log for a shader that did not compile, or "".
std::string ShaderProblem(GLuint shader, GLenum type) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so the log is a terminated, empty string when the driver reports no
    // length.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
}
}  // namespace

void GlProgram::AskForParallelCompile() {
#ifdef __EMSCRIPTEN__
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    // Stays false without a context or the extension; Ready then answers true and Finish does the
    // waiting.
    g_parallelCompile = context && emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
#else
    // A desktop driver's compile is not held up by our frames: Finish waits for it.
    g_parallelCompile = false;
#endif
}

GlProgram::~GlProgram() {
    Drop();
}

void GlProgram::Drop() {
    DropShaders();
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
}

void GlProgram::DropShaders() {
    if (m_vertex) glDeleteShader(m_vertex);
    if (m_fragment) glDeleteShader(m_fragment);
    m_vertex = m_fragment = 0;
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    Start(name, vertexSource, fragmentSource);
    return Finish(error);
}

void GlProgram::Start(const char* name, const char* vertexSource, const char* fragmentSource) {
    // Starting again on a used object first frees its earlier program and shaders.
    Drop();
    // The pointer is kept, not the text: it must stay valid until Finish has used it for the
    // error.
    m_name = name;
    m_vertex = StartShader(GL_VERTEX_SHADER, vertexSource);
    m_fragment = StartShader(GL_FRAGMENT_SHADER, fragmentSource);
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertex);
    glAttachShader(m_program, m_fragment);
    glLinkProgram(m_program);
}

bool GlProgram::Ready() const {
    if (!g_parallelCompile || !m_program) return true;
    GLint done = GL_TRUE;
    // Unlike the link status, the completion status is answered without blocking.
    glGetProgramiv(m_program, COMPLETION_STATUS, &done);
    return done == GL_TRUE;
}

bool GlProgram::Finish(std::string& error) {
    GLint ok = GL_FALSE;
    // One check covers both shaders, since a program with a shader that failed to compile cannot
    // link.
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        DropShaders();  // the program keeps what it needs
        return true;
    }
    // Which half failed, as the compiler tells it; else the linker's log.
    std::string problem = ShaderProblem(m_vertex, GL_VERTEX_SHADER);
    if (problem.empty()) problem = ShaderProblem(m_fragment, GL_FRAGMENT_SHADER);
    if (problem.empty()) {
        GLint length = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(m_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        problem = std::string("link: ") + log.data();
    }
    error = std::string(m_name) + " " + problem;
    Drop();
    return false;
}
