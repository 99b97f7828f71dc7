#pragma once
// The runtime's array object: element class, element size and length, the elements inline
// after the header. Reference elements are counted references; value elements are made and
// destroyed by their class's value operations.
#include <cstddef>
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptingObject.h"

class ScriptingArray : public ScriptingObject
{
public:
    // Elements start this many bytes after the array object's start.
    static constexpr size_t kElementAlignment = 16;

    // A new array of the class's rank-1 array class; elements zero or null. A negative
    // length raises OverflowException, as the managed allocation does.
    static ScriptingArray* Create(ScriptingClass* elementClass, int32_t length);

    ScriptingClass* GetElementClass() const { return m_ElementClass; }
    size_t GetElementSize() const { return m_ElementSize; }
    int32_t GetLength() const { return m_Length; }
    bool HoldsReferences() const { return m_HoldsReferences; }

    // Unchecked: the caller keeps index below the length.
    void* ElementAddress(int32_t index) const { return Elements() + static_cast<size_t>(index) * m_ElementSize; }
    // Reference arrays only. Raise IndexOutOfRangeException outside the array.
    ScriptingObject* GetReference(int32_t index) const;
    void SetReference(int32_t index, ScriptingObject* value);
    // Raises IndexOutOfRangeException unless 0 <= index < length.
    void CheckIndex(int32_t index) const;
    // Copies count elements, as Array.Copy does: ranges may overlap; both arrays have the same
    // element class. Raises ArgumentException for a range outside either array.
    static void Copy(const ScriptingArray& source, int32_t sourceIndex, ScriptingArray& destination,
                     int32_t destinationIndex, int32_t count);
    // Resets elements to zero or null.
    void ClearRange(int32_t index, int32_t count);

    static size_t ElementsOffset();
    static void* operator new(size_t size, size_t extra);
    static void operator delete(void* memory);
    static void operator delete(void* memory, size_t extra);
    ~ScriptingArray() override;

protected:
    ScriptingClass* DeclaredClass() const override;
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;

private:
    ScriptingArray(ScriptingClass* elementClass, int32_t length);
    unsigned char* Elements() const;

    ScriptingClass* m_ElementClass;
    size_t m_ElementSize;
    int32_t m_Length;
    bool m_HoldsReferences;
};

// A boxed value of a value-type class: the value inline after the header.
class ScriptingBox : public ScriptingObject
{
public:
    static ScriptingBox* Create(ScriptingClass* valueClass, const void* value);
    // The value; unboxing gives this address.
    void* GetData() const;
    static void* operator new(size_t size, size_t extra);
    static void operator delete(void* memory);
    static void operator delete(void* memory, size_t extra);
    ~ScriptingBox() override;

protected:
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;

private:
    explicit ScriptingBox(ScriptingClass* valueClass);
};
