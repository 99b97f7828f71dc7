#pragma once
// The stored layout of one class: a flat list of field nodes in depth-first pre-order,
// the local string buffer for names that are not common strings, and the byte offset
// of each node's field inside the object (filled by the building pass).
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

// 24 bytes: also the stored form of a node in the blob encoding.
struct TypeTreeNode
{
    int16_t m_Version;
    uint8_t m_Level;
    uint8_t m_IsArray;
    int32_t m_TypeStrOffset;
    int32_t m_NameStrOffset;
    int32_t m_ByteSize;
    int32_t m_Index;
    uint32_t m_MetaFlag;
};
static_assert(sizeof(TypeTreeNode) == 24, "stored node record");

// A string reference with this bit is an offset into the common-string buffer.
constexpr uint32_t kCommonStringReferenceBit = 0x80000000u;
// An unfilled entry of the byte-offset array; the high bit marks script-instance offsets.
constexpr uint32_t kNoByteOffset = 0xFFFFFFFFu;
constexpr uint32_t kScriptByteOffsetBit = 0x80000000u;

class TypeTreeIterator;

class TypeTree
{
public:
    // A new tree holds only the root.
    explicit TypeTree(MemoryLabel label = kMemTypeTree);

    // Back to the single root node.
    void Reset();

    // Appends a child of the node at parent, with the initial values; answers its position.
    size_t AddChildNode(size_t parent);

    // The string a reference names; "" for a reference outside both buffers.
    const char* GetString(int32_t reference) const;
    // The reference of a text: common string, earlier local string or a new local copy.
    int32_t MakeStringReference(const char* text);
    void SetNames(size_t node, const char* type, const char* name);

    TypeTreeIterator Root() const;

    dynamic_array<TypeTreeNode>& Nodes() { return m_Nodes; }
    const dynamic_array<TypeTreeNode>& Nodes() const { return m_Nodes; }
    dynamic_array<char>& StringBuffer() { return m_StringBuffer; }
    const dynamic_array<char>& StringBuffer() const { return m_StringBuffer; }
    dynamic_array<uint32_t>& ByteOffsets() { return m_ByteOffsets; }
    const dynamic_array<uint32_t>& ByteOffsets() const { return m_ByteOffsets; }

private:
    dynamic_array<TypeTreeNode> m_Nodes;
    dynamic_array<char> m_StringBuffer;
    dynamic_array<uint32_t> m_ByteOffsets;
};

// A node of a tree; the null iterator has no tree.
class TypeTreeIterator
{
public:
    TypeTreeIterator() : m_Tree(nullptr), m_Index(0) {}
    TypeTreeIterator(const TypeTree* tree, size_t index) : m_Tree(tree), m_Index(index) {}

    bool IsNull() const { return m_Tree == nullptr; }
    const TypeTree* GetTree() const { return m_Tree; }
    size_t GetIndex() const { return m_Index; }

    const TypeTreeNode& GetNode() const { return m_Tree->Nodes()[m_Index]; }
    const char* GetName() const { return m_Tree->GetString(GetNode().m_NameStrOffset); }
    const char* GetType() const { return m_Tree->GetString(GetNode().m_TypeStrOffset); }

    TypeTreeIterator FirstChild() const;
    TypeTreeIterator NextSibling() const;
    TypeTreeIterator GetParent() const;
    TypeTreeIterator LastChild() const;
    // The offset recorded for the node; kNoByteOffset when none was (also beyond the array).
    uint32_t GetByteOffset() const;

    bool operator==(const TypeTreeIterator& o) const { return m_Tree == o.m_Tree && m_Index == o.m_Index; }
    bool operator!=(const TypeTreeIterator& o) const { return !(*this == o); }

private:
    const TypeTree* m_Tree;
    size_t m_Index;
};

// The descendant named by a dotted path of field names; null when there is none.
TypeTreeIterator FindInTypeTree(TypeTreeIterator node, const char* path);
// Whether two subtrees describe the same stored layout.
bool IsEqualTypeTree(TypeTreeIterator a, TypeTreeIterator b);
