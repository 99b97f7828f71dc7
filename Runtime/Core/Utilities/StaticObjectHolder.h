#pragma once
// A process-wide object created through the static init/cleanup registry, under a
// memory label, instead of by a C++ static constructor whose order nobody controls.
#include <cstring>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

template <class T> class StaticObjectHolder
{
public:
    enum
    {
        kNameSize = 32
    };

    constexpr StaticObjectHolder(MemoryLabel label, int alignment)
        : m_Object(nullptr), m_Label(label), m_Alignment(alignment), m_Name(), m_Area()
    {
    }
    StaticObjectHolder(const StaticObjectHolder&) = delete;
    StaticObjectHolder& operator=(const StaticObjectHolder&) = delete;

    // Names are cut to 31 characters. Without lazy the object is created at once;
    // with lazy the registry's init pass creates it when it is still missing. The
    // cleanup pass destroys it either way.
    static void Init(StaticObjectHolder* holder, const char* name, const char* area, bool lazy, int order)
    {
        CopyName(holder->m_Name, name);
        CopyName(holder->m_Area, area);
        if (!lazy)
            Create(holder);
        RegisterStaticInitCleanup(lazy ? &CreateIfMissing : nullptr, &Destroy, order, holder);
    }

    static void Create(StaticObjectHolder* holder)
    {
        void* memory = AllocateWithLabel(sizeof(T), holder->m_Label, static_cast<size_t>(holder->m_Alignment),
                                         __FILE__, __LINE__);
        if (memory != nullptr)
            holder->m_Object = new (memory) T();
    }

    static void CreateIfMissing(void* userData)
    {
        StaticObjectHolder* holder = static_cast<StaticObjectHolder*>(userData);
        if (holder->m_Object == nullptr)
            Create(holder);
    }

    static void Destroy(void* userData)
    {
        StaticObjectHolder* holder = static_cast<StaticObjectHolder*>(userData);
        T* object = holder->m_Object;
        holder->m_Object = nullptr;
        DeleteWithLabel(object, holder->m_Label);
    }

    // Null until created and after destruction.
    T* Get() const { return m_Object; }
    const char* GetName() const { return m_Name; }
    const char* GetArea() const { return m_Area; }
    MemoryLabel GetLabel() const { return m_Label; }
    int GetAlignment() const { return m_Alignment; }

private:
    static void CopyName(char (&target)[kNameSize], const char* source)
    {
        size_t length = source != nullptr ? std::strlen(source) : 0;
        if (length > kNameSize - 1)
            length = kNameSize - 1;
        if (length != 0)
            std::memcpy(target, source, length);
        target[length] = '\0';
    }

    T* m_Object;
    MemoryLabel m_Label;
    int m_Alignment;
    char m_Name[kNameSize];
    char m_Area[kNameSize];
};
