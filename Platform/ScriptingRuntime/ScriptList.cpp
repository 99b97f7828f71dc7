#include "Platform/ScriptingRuntime/ScriptList.h"
#include <cstddef>
#include <map>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingDefinitionLock.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace
{
constexpr int32_t kFirstCapacity = 4;
}

ScriptingList::ScriptingList(ScriptingClass* listClass) : m_Size(0), m_Version(0)
{
    SetScriptingClass(listClass);
    m_Items = ScriptingArray::Create(listClass->GetGenericArgument(), 0);
}

ScriptingObject* ScriptingList::Make(ScriptingClass* listClass)
{
    ScriptingList* list = new ScriptingList(listClass);
    MarkScriptHeapObject(list);
    return list;
}

ScriptingList* ScriptingList::Create(ScriptingClass* elementClass)
{
    return static_cast<ScriptingList*>(Make(GetListClassOf(elementClass)));
}

ScriptingList* ScriptingList::Create(ScriptingClass* elementClass, int32_t capacity)
{
    if (capacity < 0)
        throw ArgumentOutOfRangeException("Non-negative number required.\nParameter name: capacity");
    ScriptingList* list = Create(elementClass);
    list->Reserve(capacity);
    return list;
}

int32_t ScriptingList::GetCapacity() const
{
    return m_Items->GetLength();
}

ScriptingClass* ScriptingList::DeclaredClass() const
{
    return GetScriptingCoreClasses().genericList;
}

ScriptingClass* ScriptingList::GetElementClass() const
{
    return GetScriptingClass()->GetGenericArgument();
}

void ScriptingList::CheckIndex(int32_t index) const
{
    if (index < 0 || index >= m_Size)
        throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
}

void ScriptingList::Reserve(int32_t capacity)
{
    if (capacity <= m_Items->GetLength())
        return;
    Ref<ScriptingArray> grown = ScriptingArray::Create(GetElementClass(), capacity);
    ScriptingArray::Copy(*m_Items, 0, *grown, 0, m_Size);
    m_Items = grown;
}

int32_t ScriptingList::AppendDefault()
{
    if (m_Size == m_Items->GetLength())
        Reserve(m_Size == 0 ? kFirstCapacity : m_Size * 2);
    ++m_Version;
    return m_Size++;
}

void ScriptingList::InsertDefault(int32_t index)
{
    if (index < 0 || index > m_Size)
        throw ArgumentOutOfRangeException("Index must be within the bounds of the List.");
    AppendDefault();
    ScriptingArray::Copy(*m_Items, index, *m_Items, index + 1, m_Size - 1 - index);
    m_Items->ClearRange(index, 1);
}

void ScriptingList::RemoveAt(int32_t index)
{
    CheckIndex(index);
    ScriptingArray::Copy(*m_Items, index + 1, *m_Items, index, m_Size - 1 - index);
    --m_Size;
    m_Items->ClearRange(m_Size, 1);
    ++m_Version;
}

void ScriptingList::Clear()
{
    m_Items->ClearRange(0, m_Size);
    m_Size = 0;
    ++m_Version;
}

ScriptingClass* GetListClassOf(ScriptingClass* elementClass)
{
    static std::map<ScriptingClass*, ScriptingClass*> classes;
    ScriptingDefinitionLock lock;
    ScriptingClass*& listClass = classes[elementClass];
    if (listClass != nullptr)
        return listClass;
    const ScriptingCoreClasses& core = GetScriptingCoreClasses();
    listClass = new ScriptingClass(GetCoreLibraryImage(), core.genericList->GetNamespace(), core.genericList->GetName(),
                                   core.object, kTypeAttributePublic | kTypeAttributeSerializable, 0,
                                   kScriptTypeGenericInstance);
    listClass->SetGenericInstance(core.genericList, elementClass);
    listClass->SetFactory(&ScriptingList::Make);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    listClass->AddField(new ScriptingField("_size", listClass, GetCoreTypeForTypeCode(kScriptTypeI4),
                                           kFieldAttributePrivate, offsetof(ScriptingList, m_Size), nullptr));
    listClass->AddField(new ScriptingField("_items", listClass, elementClass->GetArrayClass(1)->GetType(),
                                           kFieldAttributePrivate, offsetof(ScriptingList, m_Items), nullptr));
    listClass->AddField(new ScriptingField("_version", listClass, GetCoreTypeForTypeCode(kScriptTypeI4),
                                           kFieldAttributePrivate, offsetof(ScriptingList, m_Version), nullptr));
#pragma GCC diagnostic pop
    return listClass;
}
