// GlStreamBuffer: vertex data rewritten every frame (instance matrices,
// quads). It cycles through a few buffers so a frame never writes the one
// the driver may still be drawing from, and it grows a buffer only when the
// data outgrows it: refilling allocates nothing in the driver (orphaning a
// buffer every frame would have it allocate fresh storage each time).
#pragma once

#include <cstddef>

#include "platform/render/gl/GlApi.h"

class GlState;

class GlStreamBuffer {
public:
    /// `buffers`: how many uploads may be in flight at once, 1..kMaxBuffers
    /// (a frame's uploads times the frames the driver may lag behind).
    explicit GlStreamBuffer(int buffers) : m_count(buffers < 1 ? 1 : buffers > kMaxBuffers ? kMaxBuffers : buffers) {}
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Makes the GL buffers; the context must be current.
    void Create();
    /// Copies `bytes` of `data` into the next buffer of the cycle and leaves
    /// it bound to GL_ARRAY_BUFFER (through `state`); returns it.
    GLuint Upload(GlState& state, const void* data, std::size_t bytes);
    /// Deletes the GL buffers (Create makes them again).
    void Drop();

private:
    static constexpr int kMaxBuffers = 16;
    int m_count;
    GLuint m_buffers[kMaxBuffers] = {};
    std::size_t m_capacity[kMaxBuffers] = {};  // bytes
    int m_next = 0;
};
