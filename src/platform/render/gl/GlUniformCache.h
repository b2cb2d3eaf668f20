// GlUniformCache: the values a program's uniforms were last given, so that a
// frame sends only those that changed (in the browser each GL call crosses
// from WebAssembly into WebGL; the lights, the canvas's projection and the
// like stay the same for many frames). A program keeps its uniforms for its
// life: Forget when it is made again. Each uniform kept has a slot of its own.
#pragma once

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/GlApi.h"

class GlUniformCache {
public:
    static constexpr int SLOTS = 6;  // of each kind

    void Matrix(GLint location, int slot, const glm::mat4& value) {
        if (m_matrixKnown[slot] && std::memcmp(&m_matrices[slot], &value, sizeof value) == 0) return;
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
        m_matrices[slot] = value;
        m_matrixKnown[slot] = true;
    }
    void Vec3(GLint location, int slot, const glm::vec3& value) {
        if (m_vectorKnown[slot] && std::memcmp(&m_vectors[slot], &value, sizeof value) == 0) return;
        glUniform3f(location, value.x, value.y, value.z);
        m_vectors[slot] = value;
        m_vectorKnown[slot] = true;
    }
    /// Every value unknown: the next of each is sent.
    void Forget() { *this = GlUniformCache(); }

private:
    glm::mat4 m_matrices[SLOTS]{};
    glm::vec3 m_vectors[SLOTS]{};
    bool m_matrixKnown[SLOTS]{};
    bool m_vectorKnown[SLOTS]{};
};
