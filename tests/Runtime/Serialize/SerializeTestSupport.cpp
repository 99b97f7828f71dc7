#include "SerializeTestSupport.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"

namespace serializetest
{
void ReferenceHolder::VirtualRedirectTransfer(PPtrRemapTransfer& transfer)
{
    Transfer(transfer);
}

void RegisterTableClass(int classID, ObjectFactory factory)
{
    std::vector<const RegisteredClassRow*> bases;
    const RegisteredClassRow* own = FindRegisteredClassRow(classID);
    for (const RegisteredClassRow* row = own != nullptr ? FindRegisteredClassRow(own->baseClassID) : nullptr;
         row != nullptr; row = FindRegisteredClassRow(row->baseClassID))
        bases.push_back(row);
    for (auto it = bases.rbegin(); it != bases.rend(); ++it)
    {
        if (Object::ClassIDToRTTI((*it)->classID) == nullptr)
            Object::RegisterClass((*it)->classID, (*it)->baseClassID, (*it)->className, sizeof(Object), nullptr,
                                  (*it)->isAbstract);
    }
    if (own != nullptr && Object::ClassIDToRTTI(classID) == nullptr)
    {
        Object::RegisterClass(classID, own->baseClassID, own->className, sizeof(Object), factory, false);
        // A stand-in below a real class of the library (a shader below the text asset) stores
        // what its own code, a named object, stores: not what that class would.
        const bool named = std::any_of(bases.begin(), bases.end(), [](const RegisteredClassRow* row) {
            return row->classID == ClassID(NamedObject);
        });
        for (int pass = 0; named && pass < kTransferPassCount; ++pass)
            if (GetOwnClassTransferFunction(classID, pass) == nullptr)
                SetClassTransferFunction(classID, pass, FindClassTransferFunction(ClassID(NamedObject), pass));
    }
    Object::InitializeAllClasses();
}

void SetUpSerializeTestClasses()
{
    Object::InitializeAllClasses();
    if (Object::ClassIDToRTTI(TestBehaviour::kClassID) == nullptr)
    {
        Object::RegisterClass(TestBehaviour::kClassID, ClassID(Behaviour), "TestBehaviour", sizeof(TestBehaviour),
                              &ConstructObject<TestBehaviour>, false);
        Object::RegisterClass(TestNamedObject::kClassID, ClassID(NamedObject), "TestNamedObject",
                              sizeof(TestNamedObject), &ConstructObject<TestNamedObject>, false);
        Object::RegisterClass(ReferenceHolder::kClassID, ClassID(EditorExtension), "ReferenceHolder",
                              sizeof(ReferenceHolder), &ConstructObject<ReferenceHolder>, false);
    }
    Object::InitializeAllClasses();
}

Bytes WriteObject(Object& object, uint32_t flags)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, flags);
    object.VirtualRedirectTransfer(writer);
    return Bytes(out.begin(), out.end());
}

bool ReadObject(Object& object, const Bytes& bytes, uint32_t flags)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), flags, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

bool ReadObjectSwapped(Object& object, const Bytes& bytes, uint32_t flags)
{
    SwappedStreamReadTransfer reader(bytes.data(), bytes.size(), flags | kSwapEndianess, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

bool ReadObjectTolerant(Object& object, const Bytes& bytes, const TypeTree& stored, uint32_t flags)
{
    TolerantReadTransfer reader(bytes.data(), bytes.size(), stored.Root(), flags, object.GetMemoryLabel());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}

namespace
{
void Reverse(Bytes& bytes, size_t position, size_t size)
{
    if (position + size <= bytes.size())
        std::reverse(bytes.begin() + ptrdiff_t(position), bytes.begin() + ptrdiff_t(position + size));
}

// Mirrors the stored layout: leaves are reversed in place, counts are read before they are
// reversed.
size_t SwapNode(TypeTreeIterator node, Bytes& bytes, size_t position)
{
    const TypeTreeNode& stored = node.GetNode();
    if (stored.m_IsArray)
    {
        int32_t count = 0;
        if (position + 4 <= bytes.size())
            std::memcpy(&count, bytes.data() + position, 4);
        Reverse(bytes, position, 4);
        position += 4;
        TypeTreeIterator element = node.FirstChild().NextSibling();
        for (int32_t i = 0; i < count; ++i)
            position = SwapNode(element, bytes, position);
    }
    else if (node.FirstChild().IsNull())
    {
        if (stored.m_ByteSize > 1)
            Reverse(bytes, position, size_t(stored.m_ByteSize));
        position += size_t(std::max(stored.m_ByteSize, 0));
    }
    else
    {
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            position = SwapNode(child, bytes, position);
    }
    if (stored.m_MetaFlag & kAlignBytesFlag)
        position = (position + 3) & ~size_t(3);
    return position;
}
} // namespace

Bytes SwapStoredBytes(const TypeTree& tree, const Bytes& bytes)
{
    Bytes swapped = bytes;
    SwapNode(tree.Root(), swapped, 0);
    return swapped;
}

std::string DescribeTree(const TypeTree& tree)
{
    std::string text;
    for (size_t i = 0; i < tree.Nodes().size(); ++i)
    {
        TypeTreeIterator node(&tree, i);
        if (!text.empty())
            text += " ";
        text += std::to_string(node.GetNode().m_Level) + ":" + node.GetName() + "(" + node.GetType() + ")";
    }
    return text;
}
} // namespace serializetest
