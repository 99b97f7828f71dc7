#pragma once
// Stored data laid out exactly as a type tree describes it, with the values of a field dump
// (the field paths of FieldMapTransfer): what a build whose stored layout is that tree
// would have written. Fields the dump lacks are stored as zero or empty.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "FieldMapTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

namespace playertest
{
inline void AppendStoredValue(const std::string& type, int32_t width, const std::string& text, std::vector<uint8_t>& out)
{
    uint8_t bytes[8] = {};
    if (type == "float")
    {
        const float value = text.empty() ? 0.0f : std::stof(text);
        std::memcpy(bytes, &value, 4);
    }
    else if (type == "double")
    {
        const double value = text.empty() ? 0.0 : std::stod(text);
        std::memcpy(bytes, &value, 8);
    }
    else
    {
        // Integers and bools: the low bytes of the value (this host is little-endian).
        const long long value = text.empty() ? 0 : std::stoll(text);
        std::memcpy(bytes, &value, 8);
    }
    out.insert(out.end(), bytes, bytes + (width > 0 && width <= 8 ? width : 0));
}

inline void EncodeStoredNode(TypeTreeIterator node, const std::string& path, const FieldMap& fields,
                             std::vector<uint8_t>& out)
{
    auto valueOf = [&fields](const std::string& key) {
        auto found = fields.find(key);
        return found != fields.end() ? found->second : std::string();
    };
    const TypeTreeNode& stored = node.GetNode();
    const TypeTreeIterator first = node.FirstChild();
    if (std::string(node.GetType()) == "string")
    {
        const std::string text = valueOf(path);
        AppendStoredValue("int", 4, std::to_string(text.size()), out);
        out.insert(out.end(), text.begin(), text.end());
        if (!first.IsNull() && (first.GetNode().m_MetaFlag & kAlignBytesFlag))
            out.resize((out.size() + 3) & ~size_t(3));
    }
    else if (!first.IsNull() && first.GetNode().m_IsArray)
    {
        // A container: its "Array" holds "size" and the element template "data".
        const std::string count = valueOf(path + ".size");
        AppendStoredValue("int", 4, count.empty() ? "0" : count, out);
        const TypeTreeIterator element = first.FirstChild().NextSibling();
        for (long i = 0; i < (count.empty() ? 0 : std::stol(count)); ++i)
            EncodeStoredNode(element, path + "[" + std::to_string(i) + "]", fields, out);
        if (first.GetNode().m_MetaFlag & kAlignBytesFlag)
            out.resize((out.size() + 3) & ~size_t(3));
    }
    else if (first.IsNull())
        AppendStoredValue(node.GetType(), stored.m_ByteSize, valueOf(path), out);
    else
        for (TypeTreeIterator child = first; !child.IsNull(); child = child.NextSibling())
            EncodeStoredNode(child, path.empty() ? child.GetName() : path + "." + child.GetName(), fields, out);
    if (stored.m_MetaFlag & kAlignBytesFlag)
        out.resize((out.size() + 3) & ~size_t(3));
}

// The root's fields have their bare names as paths.
inline std::vector<uint8_t> EncodeStoredFields(const TypeTree& tree, const FieldMap& fields)
{
    std::vector<uint8_t> out;
    EncodeStoredNode(tree.Root(), "", fields, out);
    return out;
}
} // namespace playertest
