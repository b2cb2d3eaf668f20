// StdStreams: a stream buffer that hands every character straight to a stdio FILE.
#include "platform/core/StdStreams.h"

#include <cstdio>
#include <streambuf>

namespace {
// No put area is set, so single characters reach overflow and runs of text reach xsputn; stdio
// does the only buffering.
class StdioBuffer : public std::streambuf {
public:
    explicit StdioBuffer(std::FILE* file) : m_file(file) {}

protected:
    int_type overflow(int_type c) override {
        // Eof here means there is no character to write, and not_eof reports that as success.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(traits_type::to_char_type(c), m_file) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), m_file));
    }
    int sync() override { return std::fflush(m_file) == 0 ? 0 : -1; }

private:
    std::FILE* m_file;
};
}  // namespace

std::ostream& StdOut() {
    // Declared before the stream that points to it: statics are destroyed in reverse order, so the
    // buffer outlives the stream.
    static StdioBuffer buffer(stdout);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& StdErr() {
    static StdioBuffer buffer(stderr);
    static std::ostream stream(&buffer);
    return stream;
}
