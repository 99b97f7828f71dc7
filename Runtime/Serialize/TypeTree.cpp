#include "Runtime/Serialize/TypeTree.h"
#include <cstring>
#include "Runtime/Core/Containers/ConstantString.h"

namespace
{
const TypeTreeNode kInitialNode = {1, 0, 0, 0, 0, -1, -1, 0};

// The buffer's copy of a common string, or null.
const char* LookUpCommonString(const char* text)
{
    if (const CommonStringTable* table = GetCommonStringTable())
        return FindCommonString(table, text);
    // Before the table's initialiser ran: walk the buffer itself.
    const char* buffer = GetCommonStringBuffer();
    for (size_t at = 0; at < kCommonStringBufferSize; at += std::strlen(buffer + at) + 1)
        if (std::strcmp(buffer + at, text) == 0)
            return buffer + at;
    return nullptr;
}
} // namespace

TypeTree::TypeTree(MemoryLabel label) : m_Nodes(label), m_StringBuffer(label), m_ByteOffsets(label)
{
    Reset();
}

void TypeTree::Reset()
{
    m_Nodes.clear();
    m_StringBuffer.clear();
    m_ByteOffsets.clear();
    m_Nodes.push_back(kInitialNode);
}

size_t TypeTree::AddChildNode(size_t parent)
{
    TypeTreeNode node = kInitialNode;
    node.m_Level = uint8_t(m_Nodes[parent].m_Level + 1);
    m_Nodes.push_back(node);
    return m_Nodes.size() - 1;
}

const char* TypeTree::GetString(int32_t reference) const
{
    const uint32_t bits = uint32_t(reference);
    if (bits & kCommonStringReferenceBit)
    {
        const uint32_t offset = bits & ~kCommonStringReferenceBit;
        return offset < kCommonStringBufferSize ? GetCommonStringBuffer() + offset : "";
    }
    // A local string is used only when its terminator lies inside the buffer.
    if (bits >= m_StringBuffer.size() || std::memchr(m_StringBuffer.data() + bits, 0, m_StringBuffer.size() - bits) == nullptr)
        return "";
    return m_StringBuffer.data() + bits;
}

int32_t TypeTree::MakeStringReference(const char* text)
{
    if (const char* common = LookUpCommonString(text))
        return int32_t(uint32_t(common - GetCommonStringBuffer()) | kCommonStringReferenceBit);
    const size_t length = std::strlen(text);
    for (size_t at = 0; at < m_StringBuffer.size(); at += std::strlen(m_StringBuffer.data() + at) + 1)
        if (std::strcmp(m_StringBuffer.data() + at, text) == 0)
            return int32_t(at);
    const size_t at = m_StringBuffer.size();
    m_StringBuffer.insert(m_StringBuffer.end(), text, text + length + 1);
    return int32_t(at);
}

void TypeTree::SetNames(size_t node, const char* type, const char* name)
{
    const int32_t typeReference = MakeStringReference(type);
    const int32_t nameReference = MakeStringReference(name);
    m_Nodes[node].m_TypeStrOffset = typeReference;
    m_Nodes[node].m_NameStrOffset = nameReference;
}

TypeTreeIterator TypeTree::Root() const
{
    return TypeTreeIterator(this, 0);
}

TypeTreeIterator TypeTreeIterator::FirstChild() const
{
    const auto& nodes = m_Tree->Nodes();
    const size_t next = m_Index + 1;
    if (next < nodes.size() && nodes[next].m_Level == nodes[m_Index].m_Level + 1)
        return TypeTreeIterator(m_Tree, next);
    return TypeTreeIterator();
}

TypeTreeIterator TypeTreeIterator::NextSibling() const
{
    const auto& nodes = m_Tree->Nodes();
    const int level = nodes[m_Index].m_Level;
    for (size_t i = m_Index + 1; i < nodes.size(); ++i)
    {
        if (nodes[i].m_Level <= level)
            return nodes[i].m_Level == level ? TypeTreeIterator(m_Tree, i) : TypeTreeIterator();
    }
    return TypeTreeIterator();
}

TypeTreeIterator TypeTreeIterator::GetParent() const
{
    const auto& nodes = m_Tree->Nodes();
    const int level = nodes[m_Index].m_Level;
    for (size_t i = m_Index; i-- > 0;)
        if (nodes[i].m_Level == level - 1)
            return TypeTreeIterator(m_Tree, i);
    return TypeTreeIterator();
}

TypeTreeIterator TypeTreeIterator::LastChild() const
{
    TypeTreeIterator child = FirstChild();
    if (child.IsNull())
        return child;
    for (TypeTreeIterator next = child.NextSibling(); !next.IsNull(); next = next.NextSibling())
        child = next;
    return child;
}

uint32_t TypeTreeIterator::GetByteOffset() const
{
    const auto& offsets = m_Tree->ByteOffsets();
    return m_Index < offsets.size() ? offsets[m_Index] : kNoByteOffset;
}

TypeTreeIterator FindInTypeTree(TypeTreeIterator node, const char* path)
{
    while (!node.IsNull())
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot != nullptr ? size_t(dot - path) : std::strlen(path);
        TypeTreeIterator child = node.FirstChild();
        for (; !child.IsNull(); child = child.NextSibling())
        {
            const char* name = child.GetName();
            if (std::strncmp(name, path, length) == 0 && name[length] == '\0')
                break;
        }
        if (child.IsNull() || dot == nullptr)
            return child;
        node = child;
        path = dot + 1;
    }
    return TypeTreeIterator();
}

bool IsEqualTypeTree(TypeTreeIterator a, TypeTreeIterator b)
{
    const TypeTreeNode& na = a.GetNode();
    const TypeTreeNode& nb = b.GetNode();
    if (na.m_ByteSize != nb.m_ByteSize || na.m_Version != nb.m_Version ||
        (na.m_MetaFlag & 0x4000) != (nb.m_MetaFlag & 0x4000))
        return false;
    // Names in the common buffer are held once there, so equal pointers are equal names.
    const char* nameA = a.GetName();
    const char* nameB = b.GetName();
    if (nameA != nameB && std::strcmp(nameA, nameB) != 0)
        return false;
    const char* typeA = a.GetType();
    const char* typeB = b.GetType();
    if (typeA != typeB && std::strcmp(typeA, typeB) != 0)
        return false;
    TypeTreeIterator childA = a.FirstChild();
    TypeTreeIterator childB = b.FirstChild();
    for (; !childA.IsNull() && !childB.IsNull(); childA = childA.NextSibling(), childB = childB.NextSibling())
        if (!IsEqualTypeTree(childA, childB))
            return false;
    return childA.IsNull() && childB.IsNull();
}
