// Curve: designer-authored keyframes with tangents, evaluated with cubic
// Hermite segments. Outside its keys the curve holds the end values.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
};

class Curve {
public:
    Curve() = default;
    /// Keys must be in increasing time order.
    explicit Curve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {}

    /// The straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    /// Flat tangents at both ends: slow in, slow out.
    static Curve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    static Curve Constant(float value) { return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

    /// The curve's value at `t`; 0 for a curve with no keys.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }

    /// Reads a curve from data: either a preset name ("linear", "easeInOut"),
    /// or {"preset": ..., "from": [t, v], "to": [t, v]}, or {"keys": [[t, v, in, out], ...]}.
    /// On bad data, returns false and puts what is wrong into `error`.
    static bool FromJson(const nlohmann::json& data, Curve& out, std::string& error);

private:
    std::vector<Keyframe> m_keys;
};
