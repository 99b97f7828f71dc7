#pragma once
// Settings managers made from code, and the stream passes over them.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace playertest
{
// Registers every linked class once and produces one object of the class.
template <class T> T* ProduceManager()
{
    if (Object::ClassIDToRTTI(T::kClassID) == nullptr)
        Object::InitializeAllClasses();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

inline std::vector<uint8_t> WriteStream(Object& object, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes;
    StreamWriteTransfer transfer(bytes, flags);
    object.VirtualRedirectTransfer(transfer);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Answers whether the read consumed exactly the bytes without failing.
inline bool ReadStream(Object& object, const std::vector<uint8_t>& bytes, uint32_t flags = 0)
{
    StreamReadTransfer transfer(bytes.data(), bytes.size(), flags, kMemBaseObject);
    object.VirtualRedirectTransfer(transfer);
    return !transfer.HasFailed() && transfer.GetPosition() == bytes.size();
}

// Names of the root's children in order, with their type names: "name:type".
inline std::vector<std::string> TopLevelFields(Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    std::vector<std::string> fields;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        fields.push_back(std::string(child.GetName()) + ":" + child.GetType());
    return fields;
}

inline int RootVersion(Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    return tree.Root().GetNode().m_Version;
}
} // namespace playertest
