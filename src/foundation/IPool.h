// IPool<T>: the smallest pool contract: take one, give one back.
#pragma once

template <typename T>
class IPool {
public:
    /// An item ready for use; the pool keeps owning it.
    virtual T* Get() = 0;
    /// Hands an item that Get gave out back for reuse.
    virtual void Return(T* item) = 0;

protected:
    ~IPool() = default;
};
