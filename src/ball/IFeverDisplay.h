// IFeverDisplay: what the fever states ask of the fever display; the
// interface's fever bar answers it. It lives with the states that ask, so
// ball/ needs nothing of ui/.
#pragma once

class IFeverDisplay {
public:
    /// Plain to smoke.
    virtual void ToSmokeMode() = 0;
    /// Smoke to fire.
    virtual void ToFireMode() = 0;
    /// Smoke back to plain.
    virtual void SmokeToNormalMode() = 0;
    /// Fire back to plain.
    virtual void FireToNormalMode() = 0;
    /// After a win: back to the plain display at once.
    virtual void Restore() = 0;

protected:
    ~IFeverDisplay() = default;
};
