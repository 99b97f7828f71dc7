#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Serialize/TypeTree.h"

TypeTreeBuildTransfer::TypeTreeBuildTransfer(TypeTree& tree, uint32_t flags, const void* object, size_t objectSize)
    : TransferBase(flags), m_Tree(tree), m_Current(-1), m_Object(static_cast<const uint8_t*>(object)),
      m_ObjectSize(objectSize), m_ScriptData(nullptr), m_ScriptDataSize(0), m_Index(0), m_RawBlockOpen(false)
{
}

void TypeTreeBuildTransfer::SetScriptInstance(const void* data, size_t size)
{
    m_ScriptData = static_cast<const uint8_t*>(data);
    m_ScriptDataSize = size;
}

void TypeTreeBuildTransfer::BeginTransfer(const char* name, const char* typeName, const void* field, uint32_t metaFlags)
{
    size_t node;
    if (m_Current < 0)
    {
        node = 0;
        m_Tree.Nodes()[0].m_MetaFlag = metaFlags;
    }
    else
    {
        node = m_Tree.AddChildNode(size_t(m_Current));
        const uint32_t parentFlags = m_Tree.Nodes()[size_t(m_Current)].m_MetaFlag;
        m_Tree.Nodes()[node].m_MetaFlag = (metaFlags | parentFlags) & ~uint32_t(kAnyChildUsesAlignBytesFlag);
    }
    m_Tree.SetNames(node, typeName, name);
    TypeTreeNode& created = m_Tree.Nodes()[node];
    created.m_ByteSize = 0;
    if ((created.m_MetaFlag & kDebugPropertyMask) && (m_Flags & kIgnoreDebugPropertiesForIndex))
        created.m_Index = -1;
    else
        created.m_Index = m_Index++;

    if (m_Object != nullptr && field != nullptr)
    {
        const uint8_t* address = static_cast<const uint8_t*>(field);
        uint32_t offset = kNoByteOffset;
        if (address >= m_Object && address < m_Object + m_ObjectSize)
            offset = uint32_t(address - m_Object);
        else if (m_ScriptData != nullptr && address >= m_ScriptData && address < m_ScriptData + m_ScriptDataSize)
            offset = uint32_t(address - m_ScriptData) | kScriptByteOffsetBit;
        if (offset != kNoByteOffset)
        {
            dynamic_array<uint32_t>& offsets = m_Tree.ByteOffsets();
            if (offsets.size() <= node)
                offsets.resize(node + 1, kNoByteOffset);
            offsets[node] = offset;
        }
    }
    m_Current = ptrdiff_t(node);
}

void TypeTreeBuildTransfer::EndTransfer()
{
    if (m_Current < 0)
        return;
    TypeTreeIterator closed(&m_Tree, size_t(m_Current));
    TypeTreeIterator parent = closed.GetParent();
    if (parent.IsNull())
    {
        m_Current = -1;
        return;
    }
    const TypeTreeNode& child = m_Tree.Nodes()[closed.GetIndex()];
    TypeTreeNode& owner = m_Tree.Nodes()[parent.GetIndex()];
    if (child.m_ByteSize != -1 && owner.m_ByteSize != -1)
        owner.m_ByteSize += child.m_ByteSize;
    else
        owner.m_ByteSize = -1;
    if (child.m_MetaFlag & kAnyChildUsesAlignBytesFlag)
        owner.m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
    m_Current = ptrdiff_t(parent.GetIndex());
}

void TypeTreeBuildTransfer::BeginArrayTransfer(const char* name, const char* typeName, const void* sizeField, uint32_t metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Tree.Nodes()[size_t(m_Current)].m_IsArray = 1;
    BeginTransfer("size", "int", sizeField, 0);
    SetCurrentByteSize(4);
    EndTransfer();
}

void TypeTreeBuildTransfer::EndArrayTransfer()
{
    SetCurrentByteSize(-1);
    EndTransfer();
}

void TypeTreeBuildTransfer::SetVersion(int version)
{
    if (m_Current >= 0)
        m_Tree.Nodes()[size_t(m_Current)].m_Version = int16_t(version);
}

void TypeTreeBuildTransfer::SetCurrentByteSize(int32_t size)
{
    if (m_Current >= 0)
        m_Tree.Nodes()[size_t(m_Current)].m_ByteSize = size;
}

void TypeTreeBuildTransfer::Align()
{
    if (m_Current < 0)
        return;
    TypeTreeIterator last = TypeTreeIterator(&m_Tree, size_t(m_Current)).LastChild();
    if (last.IsNull())
        return;
    m_Tree.Nodes()[last.GetIndex()].m_MetaFlag |= kAlignBytesFlag;
    m_Tree.Nodes()[size_t(m_Current)].m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeBuildTransfer::TransferTypeless(unsigned* size, const char* name, uint32_t metaFlags)
{
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    BeginTransfer("data", "UInt8", nullptr, metaFlags);
    SetCurrentByteSize(1);
    EndTransfer();
    m_RawBlockOpen = true;
    EndArrayTransfer();
    Align();
}

void TypeTreeBuildTransfer::TransferTypelessData(unsigned, void*, uint32_t)
{
    m_RawBlockOpen = false;
}

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags)
{
    tree.Reset();
    const RTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    TypeTreeBuildTransfer transfer(tree, flags, &object, rtti != nullptr ? rtti->size : 0);
    object.VirtualRedirectTransfer(transfer);
}
