#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include <cstring>
#include <new>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

namespace
{
constexpr size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Values of a class with no value operations are plain bytes.
void ConstructValues(const ScriptingClass* klass, unsigned char* values, size_t count, size_t size)
{
    std::memset(values, 0, count * size);
    if (const ScriptingValueOps* ops = klass->GetValueOps())
    {
        for (size_t i = 0; i < count; ++i)
            ops->construct(values + i * size);
    }
}

void DestroyValues(const ScriptingClass* klass, unsigned char* values, size_t count, size_t size)
{
    if (const ScriptingValueOps* ops = klass->GetValueOps())
    {
        for (size_t i = 0; i < count; ++i)
            ops->destroy(values + i * size);
    }
}
} // namespace

size_t ScriptingArray::ElementsOffset()
{
    return RoundUp(sizeof(ScriptingArray), kElementAlignment);
}

void* ScriptingArray::operator new(size_t size, size_t extra)
{
    return ::operator new(RoundUp(size, kElementAlignment) + extra, std::align_val_t(kElementAlignment));
}

void ScriptingArray::operator delete(void* memory)
{
    ::operator delete(memory, std::align_val_t(kElementAlignment));
}

void ScriptingArray::operator delete(void* memory, size_t)
{
    ::operator delete(memory, std::align_val_t(kElementAlignment));
}

ScriptingArray::ScriptingArray(ScriptingClass* elementClass, int32_t length)
    : m_ElementClass(elementClass), m_ElementSize(elementClass->IsValueType() ? elementClass->GetValueSize() : sizeof(ScriptingObject*)),
      m_Length(length), m_HoldsReferences(!elementClass->IsValueType())
{
    SetScriptingClass(elementClass->GetArrayClass(1));
    if (m_HoldsReferences)
        std::memset(Elements(), 0, static_cast<size_t>(length) * m_ElementSize);
    else
        ConstructValues(elementClass, Elements(), static_cast<size_t>(length), m_ElementSize);
}

ScriptingArray* ScriptingArray::Create(ScriptingClass* elementClass, int32_t length)
{
    if (length < 0)
        throw OverflowException("Arithmetic operation resulted in an overflow.");
    if (elementClass == nullptr)
        throw ArgumentNullException("elementType");
    const size_t elementSize = elementClass->IsValueType() ? elementClass->GetValueSize() : sizeof(ScriptingObject*);
    ScriptingArray* array = new (elementSize * static_cast<size_t>(length)) ScriptingArray(elementClass, length);
    MarkScriptHeapObject(array);
    return array;
}

ScriptingArray::~ScriptingArray()
{
    if (m_HoldsReferences)
    {
        ScriptingObject** slots = reinterpret_cast<ScriptingObject**>(Elements());
        for (int32_t i = 0; i < m_Length; ++i)
        {
            if (slots[i] != nullptr)
                ReleaseScriptObjectReference(slots[i]);
        }
    }
    else
        DestroyValues(m_ElementClass, Elements(), static_cast<size_t>(m_Length), m_ElementSize);
}

ScriptingClass* ScriptingArray::DeclaredClass() const
{
    return GetScriptingCoreClasses().array;
}

unsigned char* ScriptingArray::Elements() const
{
    return reinterpret_cast<unsigned char*>(const_cast<ScriptingArray*>(this)) + ElementsOffset();
}

void ScriptingArray::CheckIndex(int32_t index) const
{
    if (index < 0 || index >= m_Length)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
}

ScriptingObject* ScriptingArray::GetReference(int32_t index) const
{
    CheckIndex(index);
    if (!m_HoldsReferences)
        throw InvalidOperationException("The array holds values, not references.");
    return reinterpret_cast<ScriptingObject* const*>(Elements())[index];
}

void ScriptingArray::SetReference(int32_t index, ScriptingObject* value)
{
    CheckIndex(index);
    if (!m_HoldsReferences)
        throw InvalidOperationException("The array holds values, not references.");
    if (value != nullptr && !value->GetScriptingClass()->IsSubclassOf(m_ElementClass))
        throw ArrayTypeMismatchException("Attempted to access an element as a type incompatible with the array.");
    ScriptingObject*& slot = reinterpret_cast<ScriptingObject**>(Elements())[index];
    if (value != nullptr)
        AddScriptObjectReference(value);
    ScriptingObject* previous = slot;
    slot = value;
    if (previous != nullptr)
        ReleaseScriptObjectReference(previous);
}

void ScriptingArray::Copy(const ScriptingArray& source, int32_t sourceIndex, ScriptingArray& destination,
                          int32_t destinationIndex, int32_t count)
{
    if (count < 0 || sourceIndex < 0 || destinationIndex < 0 || sourceIndex > source.m_Length - count ||
        destinationIndex > destination.m_Length - count)
        throw ArgumentException("Destination array was not long enough. Check destIndex and length, and the array's lower bounds.");
    if (source.m_ElementClass != destination.m_ElementClass)
        throw ArrayTypeMismatchException("Source array type cannot be assigned to destination array type.");
    // Back to front when the destination starts inside the source range.
    const bool backwards = &source == &destination && destinationIndex > sourceIndex;
    const ScriptingValueOps* ops = source.m_ElementClass->GetValueOps();
    for (int32_t step = 0; step < count; ++step)
    {
        const int32_t i = backwards ? count - 1 - step : step;
        if (source.m_HoldsReferences)
            destination.SetReference(destinationIndex + i, source.GetReference(sourceIndex + i));
        else if (ops != nullptr)
            ops->copy(destination.ElementAddress(destinationIndex + i), source.ElementAddress(sourceIndex + i));
        else
            std::memmove(destination.ElementAddress(destinationIndex + i), source.ElementAddress(sourceIndex + i), source.m_ElementSize);
    }
}

void ScriptingArray::ClearRange(int32_t index, int32_t count)
{
    if (count < 0 || index < 0 || index > m_Length - count)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    if (m_HoldsReferences)
    {
        for (int32_t i = index; i < index + count; ++i)
            SetReference(i, nullptr);
        return;
    }
    unsigned char* first = static_cast<unsigned char*>(ElementAddress(index));
    DestroyValues(m_ElementClass, first, static_cast<size_t>(count), m_ElementSize);
    ConstructValues(m_ElementClass, first, static_cast<size_t>(count), m_ElementSize);
}

void ScriptingArray::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    if (m_HoldsReferences)
    {
        ScriptingObject* const* slots = reinterpret_cast<ScriptingObject* const*>(Elements());
        for (int32_t i = 0; i < m_Length; ++i)
        {
            if (slots[i] != nullptr)
                visitor.Visit(slots[i]);
        }
    }
    else if (!m_ElementClass->GetFields().empty())
    {
        for (int32_t i = 0; i < m_Length; ++i)
            VisitScriptStructReferences(m_ElementClass, ElementAddress(i), visitor);
    }
}

void* ScriptingBox::operator new(size_t size, size_t extra)
{
    return ::operator new(RoundUp(size, ScriptingArray::kElementAlignment) + extra, std::align_val_t(ScriptingArray::kElementAlignment));
}

void ScriptingBox::operator delete(void* memory)
{
    ::operator delete(memory, std::align_val_t(ScriptingArray::kElementAlignment));
}

void ScriptingBox::operator delete(void* memory, size_t)
{
    ::operator delete(memory, std::align_val_t(ScriptingArray::kElementAlignment));
}

ScriptingBox::ScriptingBox(ScriptingClass* valueClass)
{
    SetScriptingClass(valueClass);
    ConstructValues(valueClass, static_cast<unsigned char*>(GetData()), 1, valueClass->GetValueSize());
}

ScriptingBox* ScriptingBox::Create(ScriptingClass* valueClass, const void* value)
{
    if (valueClass == nullptr || !valueClass->IsValueType())
        throw ArgumentException("Only values of value types can be boxed.");
    ScriptingBox* box = new (valueClass->GetValueSize()) ScriptingBox(valueClass);
    MarkScriptHeapObject(box);
    if (value != nullptr)
    {
        if (const ScriptingValueOps* ops = valueClass->GetValueOps())
            ops->copy(box->GetData(), value);
        else
            std::memcpy(box->GetData(), value, valueClass->GetValueSize());
    }
    return box;
}

ScriptingBox::~ScriptingBox()
{
    DestroyValues(GetScriptingClass(), static_cast<unsigned char*>(GetData()), 1, GetScriptingClass()->GetValueSize());
}

void* ScriptingBox::GetData() const
{
    return reinterpret_cast<unsigned char*>(const_cast<ScriptingBox*>(this)) + RoundUp(sizeof(ScriptingBox), ScriptingArray::kElementAlignment);
}

void ScriptingBox::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    VisitScriptStructReferences(GetScriptingClass(), GetData(), visitor);
}
