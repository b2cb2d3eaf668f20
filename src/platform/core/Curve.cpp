/*
 * Builds curves from code or JSON and samples them between keys. Every successful path through
 * FromJson ends in a list of keys, presets included, so Evaluate needs no knowledge of where a
 * curve came from. FromJson checks its input before it assigns the result, so a refused curve
 * leaves the caller's old one as it was.
 */
#include "platform/core/Curve.h"

#include <cmath>
#include <nlohmann/json.hpp>

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Two equal times would divide by zero, so the slope falls back to flat.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

float Curve::Evaluate(float t) const {
    if (m_keys.empty()) return 0.0f;
    if (t <= m_keys.front().time) return m_keys.front().value;
    // A number that passes both end tests lies strictly between the first and last key, so the
    // scan below stops inside the list and always has a key before it.
    if (t >= m_keys.back().time) return m_keys.back().value;
    // Keys are few (2 to 5), so a linear scan beats a binary search.
    std::size_t i = 1;
    while (m_keys[i].time < t) ++i;
    const Keyframe& a = m_keys[i - 1];
    const Keyframe& b = m_keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span.
    // Linear(0, 0, 2, 4) at t = 1 has slope 2 and s = 0.5: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {
// May change t and v even when it returns false, as a number too large for a float is only caught
// after the assignment.
bool ReadPoint(const nlohmann::json& p, float& t, float& v) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    t = p[0].get<float>();
    v = p[1].get<float>();
    return std::isfinite(t) && std::isfinite(v);
}
}  // namespace

bool Curve::FromJson(const nlohmann::json& data, Curve& out, std::string& error) {
    auto preset = [&](const std::string& name, float t0, float v0, float t1, float v1) {
        if (name == "linear") out = Linear(t0, v0, t1, v1);
        else if (name == "easeInOut") out = EaseInOut(t0, v0, t1, v1);
        else {
            error = "unknown curve preset \"" + name + "\" (expected \"linear\" or \"easeInOut\")";
            return false;
        }
        return true;
    };
    if (data.is_string()) return preset(data.get<std::string>(), 0, 0, 1, 1);
    if (!data.is_object()) {
        error = "a curve must be a preset name or an object";
        return false;
    }
    // Keys win when an object holds both "keys" and "preset".
    if (data.contains("keys")) {
        const auto& keys = data["keys"];
        if (!keys.is_array() || keys.empty()) {
            error = "\"keys\" must be a non-empty array of [time, value, inTangent, outTangent]";
            return false;
        }
        std::vector<Keyframe> frames;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto& k = keys[i];
            bool ok = k.is_array() && (k.size() == 2 || k.size() == 4);
            for (std::size_t j = 0; ok && j < k.size(); ++j) ok = k[j].is_number() && std::isfinite(k[j].get<float>());
            if (!ok) {
                error = "key " + std::to_string(i) + " must be [time, value] or [time, value, inTangent, outTangent]";
                return false;
            }
            // A two-number key keeps flat tangents, so [[0, 0], [1, 1]] eases in and out rather
            // than running straight.
            Keyframe f{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
            if (k.size() == 4) {
                f.inTangent = k[2].get<float>();
                f.outTangent = k[3].get<float>();
            }
            // Equal times are refused too, which keeps the order Evaluate's scan relies on.
            if (!frames.empty() && f.time <= frames.back().time) {
                error = "key " + std::to_string(i) + " must come after the key before it in time";
                return false;
            }
            frames.push_back(f);
        }
        out = Curve(std::move(frames));
        return true;
    }
    if (data.contains("preset")) {
        if (!data["preset"].is_string()) {
            error = "\"preset\" must be a name";
            return false;
        }
        // A missing end keeps its default, so "from": [1, 0] without "to" fails the time check
        // below, since 1 <= 1.
        float t0 = 0, v0 = 0, t1 = 1, v1 = 1;
        if (data.contains("from") && !ReadPoint(data["from"], t0, v0)) {
            error = "\"from\" must be [time, value]";
            return false;
        }
        if (data.contains("to") && !ReadPoint(data["to"], t1, v1)) {
            error = "\"to\" must be [time, value]";
            return false;
        }
        if (t1 <= t0) {
            error = "a curve must end after it starts";
            return false;
        }
        return preset(data["preset"].get<std::string>(), t0, v0, t1, v1);
    }
    error = "a curve object needs \"keys\" or \"preset\"";
    return false;
}
