// IInterpolateble: a target that a CoroutineInterpolator routine drives from 0 to 1 or back.
#pragma once

class IInterpolateble {
public:
    /// A run starts; `t` is its starting raw value (0 or 1).
    virtual void Init(float t) = 0;
    /// The run ended; `t` is its end value (1 after 0->1, 0 after 1->0).
    virtual void Fin(float t) = 0;
    /// One step; `t` is the current raw value (no curve is applied).
    virtual void OnInterpolate(float t) = 0;

protected:
    ~IInterpolateble() = default;
};
