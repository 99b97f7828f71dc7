#include "Tools/SerializedFileWriter/StoredLayoutChange.h"
#include <cstring>
#include "Runtime/Serialize/TypeTree.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
struct RootField
{
    const char* name;
    // Nodes [firstNode, endNode) of the tree; bytes [start, end) of the data.
    size_t firstNode;
    size_t endNode;
    size_t start;
    size_t end;
    // The extra field has no nodes or bytes of its own yet.
    bool extra;
};

int FindField(const std::vector<RootField>& fields, const std::string& name)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].extra && name == fields[i].name)
            return int(i);
    return -1;
}
} // namespace

bool ApplyStoredLayoutChange(const StoredLayoutChange& change, TypeTree& tree, std::vector<uint8_t>* data)
{
    const dynamic_array<TypeTreeNode>& nodes = tree.Nodes();
    std::vector<RootField> fields;
    size_t position = 0;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        const TypeTreeIterator next = child.NextSibling();
        RootField field{
            child.GetName(), child.GetIndex(), next.IsNull() ? nodes.size() : next.GetIndex(), 0, 0, false};
        if (data != nullptr)
        {
            field.start = position;
            position = StoredNodeEnd(child, data->data(), data->size(), position);
            if (position == SIZE_MAX)
                return false;
            field.end = position;
        }
        fields.push_back(field);
    }

    if (!change.swappedFirst.empty() || !change.swappedSecond.empty())
    {
        const int first = FindField(fields, change.swappedFirst);
        const int second = FindField(fields, change.swappedSecond);
        if (first < 0 || second < 0)
            return false;
        std::swap(fields[size_t(first)], fields[size_t(second)]);
    }
    if (!change.extraName.empty())
    {
        int at = int(fields.size());
        if (!change.extraBefore.empty() && (at = FindField(fields, change.extraBefore)) < 0)
            return false;
        fields.insert(fields.begin() + at, RootField{nullptr, 0, 0, 0, 0, true});
    }

    std::vector<uint8_t> changedData;
    if (data != nullptr)
    {
        for (const RootField& field : fields)
        {
            if (field.extra)
            {
                uint8_t bytes[4];
                std::memcpy(bytes, &change.extraValue, 4);
                changedData.insert(changedData.end(), bytes, bytes + 4);
                continue;
            }
            // Alignment inside a field counts from the object's start.
            if (changedData.size() % 4 != field.start % 4)
                return false;
            changedData.insert(changedData.end(), data->begin() + ptrdiff_t(field.start),
                               data->begin() + ptrdiff_t(field.end));
        }
        changedData.insert(changedData.end(), data->begin() + ptrdiff_t(position), data->end());
    }

    dynamic_array<TypeTreeNode> changedNodes(kMemTypeTree);
    changedNodes.push_back(nodes[0]);
    for (const RootField& field : fields)
    {
        if (!field.extra)
        {
            for (size_t i = field.firstNode; i < field.endNode; ++i)
                changedNodes.push_back(nodes[i]);
            continue;
        }
        TypeTreeNode node = {1,
                             uint8_t(nodes[0].m_Level + 1),
                             0,
                             tree.MakeStringReference("int"),
                             tree.MakeStringReference(change.extraName.c_str()),
                             4,
                             0,
                             0};
        changedNodes.push_back(node);
    }
    // Node numbers follow the new order.
    int32_t index = 0;
    for (TypeTreeNode& node : changedNodes)
        if (node.m_Index >= 0)
            node.m_Index = index++;
    tree.Nodes() = changedNodes;
    tree.ByteOffsets().clear();
    if (data != nullptr)
        *data = changedData;
    return true;
}
