#include "Runtime/Serialize/TypeTreeLegacy.h"
#include <cstring>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBlob.h"

namespace
{
constexpr int kMaximumNesting = 50;
constexpr int32_t kMaximumChildren = 5000;

struct LegacyReader
{
    const uint8_t* at;
    const uint8_t* end;
    int version;
    bool swap;

    bool ReadInt(int32_t& value)
    {
        if (end - at < 4)
            return false;
        std::memcpy(&value, at, 4);
        if (swap)
            SwapEndianBytes(value);
        at += 4;
        return true;
    }
    bool ReadName(std::string& name)
    {
        const void* terminator = std::memchr(at, 0, size_t(end - at));
        if (terminator == nullptr)
            return false;
        name.assign(reinterpret_cast<const char*>(at), static_cast<const uint8_t*>(terminator) - at);
        at = static_cast<const uint8_t*>(terminator) + 1;
        return true;
    }

    // Reads one node into position `node` of the tree, then its children; the root is
    // at nesting 0, so the 50th level is refused.
    bool ReadNode(TypeTree& tree, size_t node, int nesting)
    {
        if (nesting + 1 >= kMaximumNesting)
        {
            ErrorString("Fatal error while reading file. Header is invalid!");
            return false;
        }
        std::string type, name;
        if (!ReadName(type) || !ReadName(name))
            return false;
        if (type == "SInt32")
            type = "int";
        else if (type == "UInt32")
            type = "unsigned int";
        tree.SetNames(node, type.c_str(), name.c_str());
        TypeTreeNode& fields = tree.Nodes()[node];
        int32_t byteSize, isArray, nodeVersion;
        if (!ReadInt(byteSize))
            return false;
        fields.m_ByteSize = byteSize;
        if (version == 3)
        {
            if (!ReadInt(isArray) || !ReadInt(nodeVersion))
                return false;
        }
        else
        {
            int32_t skipped, index, metaFlags;
            if (version == 2 && !ReadInt(skipped))
                return false;
            if (!ReadInt(index) || !ReadInt(isArray) || !ReadInt(nodeVersion) || !ReadInt(metaFlags))
                return false;
            fields.m_Index = index;
            fields.m_MetaFlag = uint32_t(metaFlags);
        }
        fields.m_IsArray = uint8_t(isArray);
        fields.m_Version = int16_t(nodeVersion);
        int32_t childCount;
        if (!ReadInt(childCount))
            return false;
        if (childCount < 0 || childCount > kMaximumChildren)
        {
            ErrorString("Fatal error while reading file. Header is invalid!");
            return false;
        }
        for (int32_t i = 0; i < childCount; ++i)
        {
            const size_t child = tree.AddChildNode(node);
            if (child >= tree.Nodes().size() || !ReadNode(tree, child, nesting + 1))
                return false;
        }
        return true;
    }
};
} // namespace

bool ReadTypeTreeLegacy(TypeTree& tree, const uint8_t*& data, const uint8_t* end, int fileVersion, bool swap)
{
    tree.Reset();
    if (data == nullptr || end < data)
        return false;
    LegacyReader reader{data, end, fileVersion, swap};
    if (!reader.ReadNode(tree, 0, 0))
    {
        tree.Reset();
        return false;
    }
    data = reader.at;
    return true;
}

bool ReadTypeTree(TypeTree& tree, const uint8_t*& data, const uint8_t* end, int fileVersion, bool swap)
{
    if (fileVersion == 10 || fileVersion >= 12)
        return ReadTypeTreeBlob(tree, data, end, swap);
    return ReadTypeTreeLegacy(tree, data, end, fileVersion, swap);
}
