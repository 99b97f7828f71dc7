#pragma once
// The generic list of the scripting API (List<T>): a reference type, so a field holds a
// nullable reference to a list object whose declared fields are its size, its item array
// and its version, in that order; the serializer reads the item array.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"

class ScriptingList : public ScriptingObject
{
public:
    static ScriptingList* Create(ScriptingClass* elementClass);
    // With room for capacity elements before the first growth (below 0 raises
    // ArgumentOutOfRangeException, as the list's capacity constructor does).
    static ScriptingList* Create(ScriptingClass* elementClass, int32_t capacity);
    ScriptingClass* GetElementClass() const;
    int32_t GetCount() const { return m_Size; }
    int32_t GetCapacity() const;
    // Capacity elements; those from the count on are zero or null.
    ScriptingArray* GetItems() const { return m_Items.Get(); }

    // Each raises ArgumentOutOfRangeException for an index outside the list.
    int32_t AppendDefault();
    void InsertDefault(int32_t index);
    void RemoveAt(int32_t index);
    void Clear();
    void CheckIndex(int32_t index) const;

protected:
    ScriptingClass* DeclaredClass() const override;

private:
    explicit ScriptingList(ScriptingClass* listClass);
    void Reserve(int32_t capacity);
    friend ScriptingClass* GetListClassOf(ScriptingClass* elementClass);
    static ScriptingObject* Make(ScriptingClass* listClass);

    int32_t m_Size;
    Ref<ScriptingArray> m_Items;
    int32_t m_Version;
};

// System.Collections.Generic.List`1 of the element class, made once per element class.
ScriptingClass* GetListClassOf(ScriptingClass* elementClass);

template <class T> class ScriptList
{
public:
    ScriptList() = default;
    ScriptList(std::nullptr_t) {}
    explicit ScriptList(ScriptingList* list) : m_List(list) {}
    static ScriptList New() { return ScriptList(ScriptingList::Create(ScriptClassOf<T>())); }
    static ScriptList New(int32_t capacity) { return ScriptList(ScriptingList::Create(ScriptClassOf<T>(), capacity)); }

    bool IsNull() const { return m_List.Get() == nullptr; }
    ScriptingList* GetObject() const { return m_List.Get(); }
    // Every member raises NullReferenceException for a null list.
    int32_t Count() const { return m_List->GetCount(); }
    int32_t Capacity() const { return m_List->GetCapacity(); }
    T Get(int32_t index) const
    {
        m_List->CheckIndex(index);
        return Items().Get(index);
    }
    void Set(int32_t index, const T& value)
    {
        m_List->CheckIndex(index);
        Items().Set(index, value);
    }
    void Add(const T& value)
    {
        const int32_t index = m_List->AppendDefault();
        Items().Set(index, value);
    }
    void Insert(int32_t index, const T& value)
    {
        m_List->InsertDefault(index);
        Items().Set(index, value);
    }
    void RemoveAt(int32_t index) { m_List->RemoveAt(index); }
    void Clear() { m_List->Clear(); }

private:
    ScriptArray<T> Items() const { return ScriptArray<T>(m_List->GetItems()); }
    Ref<ScriptingList> m_List;
};

template <class T> struct ScriptTypeTraits<ScriptList<T>>
{
    static ScriptingClass* Class() { return GetListClassOf(ScriptClassOf<T>()); }
    static const ScriptingType* Type() { return GetClassType(Class()); }
    static ScriptValue ToValue(const ScriptList<T>& value) { return ScriptValue(value.GetObject()); }
    static ScriptList<T> FromValue(const ScriptValue& value)
    {
        return ScriptList<T>(static_cast<ScriptingList*>(ScriptValueToObject(value, Class())));
    }
};
