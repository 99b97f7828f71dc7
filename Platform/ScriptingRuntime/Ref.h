#pragma once
// Ref<T>: what script code holds of a script object. An intrusive count keeps the object;
// the last Ref to go deletes it. A wrapper whose engine object was destroyed compares equal
// to null while its memory stays valid, so `if (ref)` means "there and alive".
#include <cstddef>
#include <type_traits>

class ScriptingObject;

// Raises NullReferenceException (defined with the exceptions).
[[noreturn]] void ThrowScriptNullReference();
// The same object; or both null or dead, two dead handles only when of the same instance ID.
bool ScriptObjectsEqual(const ScriptingObject* a, const ScriptingObject* b);
bool ScriptObjectIsAlive(const ScriptingObject* object);

template <class T> class Ref
{
public:
    Ref() noexcept : m_Pointer(nullptr) {}
    Ref(std::nullptr_t) noexcept : m_Pointer(nullptr) {}
    Ref(T* pointer) : m_Pointer(pointer) { Acquire(); }
    Ref(const Ref& other) : m_Pointer(other.m_Pointer) { Acquire(); }
    Ref(Ref&& other) noexcept : m_Pointer(other.m_Pointer) { other.m_Pointer = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Pointer(other.Get())
    {
        Acquire();
    }
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        Swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref moved(static_cast<Ref&&>(other));
        Swap(moved);
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Ref empty;
        Swap(empty);
        return *this;
    }

    // The object, alive or not; null only for a null reference.
    T* Get() const { return m_Pointer; }
    // A member access through a null reference raises NullReferenceException.
    T* operator->() const
    {
        if (m_Pointer == nullptr)
            ThrowScriptNullReference();
        return m_Pointer;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return ScriptObjectIsAlive(m_Pointer); }

    void Swap(Ref& other) noexcept
    {
        T* pointer = m_Pointer;
        m_Pointer = other.m_Pointer;
        other.m_Pointer = pointer;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !ScriptObjectIsAlive(a.m_Pointer); }
    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b)
    {
        return ScriptObjectsEqual(a.Get(), b.Get());
    }

private:
    void Acquire() const;
    void Drop();
    T* m_Pointer;
};

// A static cast between script classes; the caller knows the object's class.
template <class U, class T> Ref<U> RefCast(const Ref<T>& ref)
{
    return Ref<U>(static_cast<U*>(ref.Get()));
}
// Null unless the object is a U.
template <class U, class T> Ref<U> RefAs(const Ref<T>& ref)
{
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

void AddScriptObjectReference(const ScriptingObject* object);
void ReleaseScriptObjectReference(const ScriptingObject* object);

template <class T> void Ref<T>::Acquire() const
{
    if (m_Pointer != nullptr)
        AddScriptObjectReference(m_Pointer);
}

template <class T> void Ref<T>::Drop()
{
    if (m_Pointer != nullptr)
    {
        T* pointer = m_Pointer;
        m_Pointer = nullptr;
        ReleaseScriptObjectReference(pointer);
    }
}
