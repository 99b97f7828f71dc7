#pragma once
// The pass that builds a TypeTree: every field visit opens a node under the current one,
// named after the field and its type, with the field's byte size, running index, meta
// flags and (when the field lies inside the object) its byte offset.
#include <cstddef>
#include <cstdint>
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class Object;
class TypeTree;

class TypeTreeBuildTransfer : public TransferBase
{
public:
    // Offsets are recorded for fields inside [object, object + objectSize).
    TypeTreeBuildTransfer(TypeTree& tree, uint32_t flags, const void* object = nullptr, size_t objectSize = 0);

    bool IsBuildingTypeTree() const { return true; }

    // Fields inside the script instance's data get offsets with the high bit.
    void SetScriptInstance(const void* data, size_t size);

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    template <class T>
    void TransferBasicData(T&)
    {
        SetCurrentByteSize(int32_t(sizeof(T)));
    }

    // One "Array" node with "size" and a single "data" element of the element type.
    template <class Container>
    void TransferSTLStyleArray(Container&, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type Element;
        BeginArrayTransfer("Array", "Array", nullptr, metaFlags);
        Element element{};
        Transfer(element, "data", metaFlags);
        EndArrayTransfer();
    }

    void TransferTypeless(unsigned* size, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(unsigned size, void* data, uint32_t metaFlags = 0);

    void BeginTransfer(const char* name, const char* typeName, const void* field, uint32_t metaFlags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, const void* sizeField, uint32_t metaFlags);
    void EndArrayTransfer();
    void SetVersion(int version);
    void Align();
    void SetCurrentByteSize(int32_t size);

private:
    TypeTree& m_Tree;
    // Position of the current node in the tree; -1 before the first field and after the root.
    ptrdiff_t m_Current;
    const uint8_t* m_Object;
    size_t m_ObjectSize;
    const uint8_t* m_ScriptData;
    size_t m_ScriptDataSize;
    int32_t m_Index;
    bool m_RawBlockOpen;
};

// Rebuilds the tree of the object: a root "Base" of the class's type around its fields.
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags);
