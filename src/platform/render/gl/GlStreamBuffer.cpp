/*
 * Streams vertex data through a ring of GL buffers; Create must come before the first Upload and
 * again after a Drop, because Upload binds whatever name its slot holds.
 */
#include "platform/render/gl/GlStreamBuffer.h"

#include <algorithm>

#include "platform/render/gl/GlState.h"

GlStreamBuffer::~GlStreamBuffer() {
    Drop();
}

void GlStreamBuffer::Drop() {
    if (m_buffers[0]) glDeleteBuffers(m_count, m_buffers);
    for (int i = 0; i < m_count; ++i) {
        m_buffers[i] = 0;
        m_capacity[i] = 0;
    }
    m_next = 0;
}

void GlStreamBuffer::Create() {
    glGenBuffers(m_count, m_buffers);
}

GLuint GlStreamBuffer::Upload(GlState& state, const void* data, std::size_t bytes) {
    const int slot = m_next;
    m_next = (m_next + 1) % m_count;
    state.BindArrayBuffer(m_buffers[slot]);
    // At least one byte, so an empty first upload still gives its buffer storage.
    bytes = std::max<std::size_t>(bytes, 1);
    if (bytes > m_capacity[slot]) {
        // With 1000 bytes held, asking for 1100 allocates 2000.
        m_capacity[slot] = std::max(bytes, m_capacity[slot] * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity[slot]), nullptr, GL_DYNAMIC_DRAW);
    }
    if (data) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    return m_buffers[slot];
}
