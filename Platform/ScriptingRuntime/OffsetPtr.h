#pragma once
// The engine's one self-relative pointer: a signed, pointer-wide distance from the pointer's
// own address to its target; 0 is null (so it cannot point at itself). Copying keeps the
// target, not the distance. Stored forms hold their targets inline, so no file depends on it.
#include <cstdint>

template <class T> class OffsetPtr
{
public:
    OffsetPtr() : m_Offset(0) {}
    explicit OffsetPtr(T* target) : m_Offset(0) { Set(target); }
    OffsetPtr(const OffsetPtr& other) : m_Offset(0) { Set(other.Get()); }
    OffsetPtr& operator=(const OffsetPtr& other)
    {
        Set(other.Get());
        return *this;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this);
    }
    T* Get() const
    {
        return m_Offset == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + m_Offset);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return m_Offset != 0; }
    bool IsNull() const { return m_Offset == 0; }
    intptr_t GetOffset() const { return m_Offset; }

private:
    intptr_t m_Offset;
};
