#include "Runtime/Serialize/TypeTreeBlob.h"
#include <cstring>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
constexpr size_t kHeaderSize = 8;

void SwapNode(TypeTreeNode& node)
{
    SwapEndianBytes(node.m_Version);
    SwapEndianBytes(node.m_TypeStrOffset);
    SwapEndianBytes(node.m_NameStrOffset);
    SwapEndianBytes(node.m_ByteSize);
    SwapEndianBytes(node.m_Index);
    SwapEndianBytes(node.m_MetaFlag);
}

void Append(dynamic_array<uint8_t>& output, const void* data, size_t size)
{
    const size_t at = output.size();
    if (size != 0 && output.resize_uninitialized(at + size))
        std::memcpy(output.data() + at, data, size);
}
} // namespace

void WriteTypeTreeBlob(const TypeTree& tree, dynamic_array<uint8_t>& output, bool swap)
{
    int32_t counts[2] = {int32_t(tree.Nodes().size()), int32_t(tree.StringBuffer().size())};
    if (swap)
    {
        SwapEndianBytes(counts[0]);
        SwapEndianBytes(counts[1]);
    }
    Append(output, counts, sizeof(counts));
    for (TypeTreeNode node : tree.Nodes())
    {
        if (swap)
            SwapNode(node);
        Append(output, &node, sizeof(node));
    }
    Append(output, tree.StringBuffer().data(), tree.StringBuffer().size());
}

bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t*& data, const uint8_t* end, bool swap)
{
    tree.Reset();
    if (data == nullptr || end < data || size_t(end - data) < kHeaderSize)
        return false;
    int32_t nodeCount, stringSize;
    std::memcpy(&nodeCount, data, 4);
    std::memcpy(&stringSize, data + 4, 4);
    if (swap)
    {
        SwapEndianBytes(nodeCount);
        SwapEndianBytes(stringSize);
    }
    // Checked before anything is allocated for the tree.
    if (nodeCount <= 0 || stringSize < 0 ||
        uint64_t(end - data) < kHeaderSize + uint64_t(nodeCount) * sizeof(TypeTreeNode) + uint64_t(stringSize))
        return false;

    dynamic_array<TypeTreeNode>& nodes = tree.Nodes();
    dynamic_array<char>& strings = tree.StringBuffer();
    if (!nodes.resize_uninitialized(size_t(nodeCount)) || !strings.resize_uninitialized(size_t(stringSize)))
    {
        tree.Reset();
        return false;
    }
    const uint8_t* at = data + kHeaderSize;
    if (nodeCount != 0)
        std::memcpy(nodes.data(), at, size_t(nodeCount) * sizeof(TypeTreeNode));
    if (swap)
        for (TypeTreeNode& node : nodes)
            SwapNode(node);
    // Only a pre-order with one root can be walked: every later node one level at most
    // below the node before it, and none at the root's level.
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const bool wellPlaced = i == 0 ? nodes[0].m_Level == 0
                                       : nodes[i].m_Level != 0 && nodes[i].m_Level <= nodes[i - 1].m_Level + 1;
        if (!wellPlaced)
        {
            tree.Reset();
            return false;
        }
    }
    at += size_t(nodeCount) * sizeof(TypeTreeNode);
    if (stringSize != 0)
        std::memcpy(strings.data(), at, size_t(stringSize));
    data = at + stringSize;
    return true;
}
