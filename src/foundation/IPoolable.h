// IPoolable: an object that an AObjectPool hands out and takes back.
#pragma once

class IPoolable {
public:
    /// The object has just been handed out (its object already has the pool's active state).
    virtual void Pooled() = 0;
    /// The object has just been taken back, before its object is switched off.
    virtual void Returned() = 0;

protected:
    ~IPoolable() = default;
};
