#include "Tools/PlayerDataBuilder/StoredFieldEditor.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace
{
// One stored value taken apart along its tree node: a basic value's bytes, a structure's
// fields or an array's elements.
struct StoredNode
{
    TypeTreeIterator type;
    std::vector<uint8_t> bytes;
    std::vector<StoredNode> children;
};

// The meta flag script fields mark their booleans with.
constexpr uint32_t kBooleanMetaFlag = 0x100;

bool IsArrayNode(TypeTreeIterator node)
{
    return node.GetNode().m_IsArray != 0;
}

// The "data" node of an array node.
TypeTreeIterator ElementType(TypeTreeIterator array)
{
    TypeTreeIterator size = array.FirstChild();
    return size.IsNull() ? size : size.NextSibling();
}

class Decoder
{
public:
    Decoder(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool Decode(TypeTreeIterator type, StoredNode& out)
    {
        out.type = type;
        const TypeTreeNode& node = type.GetNode();
        if (IsArrayNode(type))
        {
            const TypeTreeIterator element = ElementType(type);
            int32_t count = 0;
            if (element.IsNull() || !Take(&count, 4) || count < 0 || size_t(count) > m_Size - m_At)
                return false;
            out.children.resize(size_t(count));
            for (StoredNode& child : out.children)
                if (!Decode(element, child))
                    return false;
        }
        else if (type.FirstChild().IsNull())
        {
            const int32_t width = node.m_ByteSize;
            if (width != 0 && width != 1 && width != 2 && width != 4 && width != 8)
                return false;
            out.bytes.resize(size_t(width));
            if (!Take(out.bytes.data(), size_t(width)))
                return false;
        }
        else
            for (TypeTreeIterator child = type.FirstChild(); !child.IsNull(); child = child.NextSibling())
            {
                out.children.emplace_back();
                if (!Decode(child, out.children.back()))
                    return false;
            }
        if (node.m_MetaFlag & kAlignBytesFlag)
            m_At = std::min(m_Size, (m_At + 3) & ~size_t(3));
        return true;
    }

    size_t Position() const { return m_At; }

private:
    bool Take(void* out, size_t count)
    {
        if (m_Size - m_At < count)
            return false;
        std::memcpy(out, m_Data + m_At, count);
        m_At += count;
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

void Encode(const StoredNode& node, std::vector<uint8_t>& out)
{
    if (IsArrayNode(node.type))
    {
        const int32_t count = int32_t(node.children.size());
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&count);
        out.insert(out.end(), bytes, bytes + 4);
        for (const StoredNode& child : node.children)
            Encode(child, out);
    }
    else if (node.type.FirstChild().IsNull())
        out.insert(out.end(), node.bytes.begin(), node.bytes.end());
    else
        for (const StoredNode& child : node.children)
            Encode(child, out);
    if (node.type.GetNode().m_MetaFlag & kAlignBytesFlag)
        while (out.size() % 4 != 0)
            out.push_back(0);
}

// A new element: zeros, empty arrays.
void MakeDefault(TypeTreeIterator type, StoredNode& out)
{
    out.type = type;
    if (IsArrayNode(type))
        return;
    if (type.FirstChild().IsNull())
    {
        out.bytes.assign(size_t(std::max(0, type.GetNode().m_ByteSize)), 0);
        return;
    }
    for (TypeTreeIterator child = type.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        out.children.emplace_back();
        MakeDefault(child, out.children.back());
    }
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The array node a value of this node holds its elements in: the node itself, or the one
// array child of a container ("vector", "string", "map").
const StoredNode* FindArray(const StoredNode& node)
{
    if (IsArrayNode(node.type))
        return &node;
    if (node.children.size() == 1 && IsArrayNode(node.children[0].type))
        return &node.children[0];
    return nullptr;
}

class Assigner
{
public:
    Assigner(const ContentReferenceResolver& resolve, std::string& error) : m_Resolve(resolve), m_Error(error) {}

    bool Assign(StoredNode& node, const ContentValue& value, const std::string& path)
    {
        const char* type = node.type.GetType();
        if (StartsWith(type, "PPtr<"))
            return AssignReference(node, value, path, type);
        if (std::strcmp(type, "string") == 0)
        {
            StoredNode* array = const_cast<StoredNode*>(FindArray(node));
            if (value.kind != ContentValue::kString || array == nullptr)
                return Fail(path, "takes a string");
            const TypeTreeIterator element = ElementType(array->type);
            array->children.assign(value.text.size(), StoredNode());
            for (size_t i = 0; i < value.text.size(); ++i)
            {
                array->children[i].type = element;
                array->children[i].bytes.assign(1, uint8_t(value.text[i]));
            }
            return true;
        }
        if (StoredNode* array = const_cast<StoredNode*>(FindArray(node)))
        {
            if (value.kind != ContentValue::kArray)
                return Fail(path, "takes an array");
            const TypeTreeIterator element = ElementType(array->type);
            array->children.assign(value.items.size(), StoredNode());
            for (size_t i = 0; i < value.items.size(); ++i)
            {
                MakeDefault(element, array->children[i]);
                if (!Assign(array->children[i], value.items[i], path + "[" + std::to_string(i) + "]"))
                    return false;
            }
            return true;
        }
        if (node.type.FirstChild().IsNull())
            return AssignBasic(node, value, path, type);
        return AssignStructure(node, value, path);
    }

    bool Fail(const std::string& path, const std::string& reason)
    {
        m_Error = "field " + path + ": " + reason;
        return false;
    }

private:
    bool AssignStructure(StoredNode& node, const ContentValue& value, const std::string& path)
    {
        if (value.kind == ContentValue::kObject)
        {
            for (const auto& member : value.members)
            {
                StoredNode* child = nullptr;
                for (StoredNode& candidate : node.children)
                    if (member.name == candidate.type.GetName())
                        child = &candidate;
                if (child == nullptr)
                    return Fail(path + "." + member.name, std::string("unknown field of ") + node.type.GetType());
                if (!Assign(*child, member.value, path + "." + member.name))
                    return false;
            }
            return true;
        }
        // A small structure of basic values ({x, y, z}, a colour) also takes its values in order.
        if (value.kind == ContentValue::kArray)
        {
            bool basic = true;
            for (const StoredNode& child : node.children)
                basic = basic && child.type.FirstChild().IsNull();
            if (!basic || value.items.size() != node.children.size())
                return Fail(path, "takes an object, or an array of its " + std::to_string(node.children.size()) +
                                      " values when they are all numbers");
            for (size_t i = 0; i < value.items.size(); ++i)
                if (!Assign(node.children[i], value.items[i], path + "." + node.children[i].type.GetName()))
                    return false;
            return true;
        }
        return Fail(path, std::string("takes an object of ") + node.type.GetType());
    }

    bool AssignReference(StoredNode& node, const ContentValue& value, const std::string& path, const char* type)
    {
        InstanceID target = 0;
        if (value.kind == ContentValue::kReference || value.kind == ContentValue::kAsset ||
            value.kind == ContentValue::kPrefabAsset || value.kind == ContentValue::kSound ||
            value.kind == ContentValue::kPageSprite)
        {
            std::string reason;
            if (!m_Resolve(value, type, target, reason))
                return Fail(path, reason);
        }
        else if (value.kind != ContentValue::kNull)
            return Fail(path, "takes a reference ({\"ref\": path}, {\"asset\": name}, {\"prefabAsset\": name}, "
                                  "{\"sound\": path}, {\"pageSprite\": \"page/key\"}) or null");
        for (StoredNode& child : node.children)
        {
            const char* name = child.type.GetName();
            std::fill(child.bytes.begin(), child.bytes.end(), 0);
            // In memory a reference holds the instance ID in the file index.
            if (std::strcmp(name, "m_FileID") == 0 && child.bytes.size() == 4)
                std::memcpy(child.bytes.data(), &target, 4);
        }
        return true;
    }

    bool AssignBasic(StoredNode& node, const ContentValue& value, const std::string& path, const char* type)
    {
        const size_t width = node.bytes.size();
        // Script fields store a boolean as a byte marked boolean.
        const bool boolean = std::strcmp(type, "bool") == 0 || (width == 1 && (node.type.GetNode().m_MetaFlag & kBooleanMetaFlag));
        if (boolean)
        {
            if (value.kind != ContentValue::kBool || width != 1)
                return Fail(path, "takes true or false");
            node.bytes[0] = value.boolean ? 1 : 0;
            return true;
        }
        if (std::strcmp(type, "float") == 0 || std::strcmp(type, "double") == 0)
        {
            if (value.kind != ContentValue::kNumber)
                return Fail(path, "takes a number");
            if (width == 4)
            {
                const double limit = double(std::numeric_limits<float>::max());
                if (std::fabs(value.number) > limit)
                    return Fail(path, "the number is out of range");
                const float number = float(value.number);
                std::memcpy(node.bytes.data(), &number, 4);
            }
            else if (width == 8)
                std::memcpy(node.bytes.data(), &value.number, 8);
            else
                return Fail(path, "has a stored width this builder cannot write");
            return true;
        }
        if (width == 0 || width > 8)
            return Fail(path, "has a stored width this builder cannot write");
        int64_t integer = 0;
        if (value.kind == ContentValue::kString && std::strcmp(type, "char") == 0 && value.text.size() == 1)
            integer = uint8_t(value.text[0]);
        else if (value.kind == ContentValue::kNumber && value.isInteger)
            integer = value.integer;
        else if (value.kind == ContentValue::kNumber && !value.isInteger && value.number == std::floor(value.number) &&
                 value.number >= 0 && value.number < 18446744073709551616.0 && IsUnsigned(type) && width == 8)
        {
            const uint64_t big = uint64_t(value.number);
            std::memcpy(node.bytes.data(), &big, 8);
            return true;
        }
        else
            return Fail(path, "takes a whole number");
        const bool isUnsigned = IsUnsigned(type);
        const unsigned bits = unsigned(width * 8);
        bool fits;
        if (isUnsigned)
            fits = integer >= 0 && (bits == 64 || uint64_t(integer) < (uint64_t(1) << bits));
        else
            fits = bits == 64 || (integer >= -(int64_t(1) << (bits - 1)) && integer < (int64_t(1) << (bits - 1)));
        if (!fits)
            return Fail(path, "the number is out of range of " + std::string(type));
        // Little-endian: the low bytes of the value.
        const uint64_t raw = uint64_t(integer);
        for (size_t i = 0; i < width; ++i)
            node.bytes[i] = uint8_t(raw >> (8 * i));
        return true;
    }

    static bool IsUnsigned(const char* type)
    {
        return StartsWith(type, "unsigned") || StartsWith(type, "UInt") || std::strcmp(type, "UInt8") == 0;
    }

    const ContentReferenceResolver& m_Resolve;
    std::string& m_Error;
};

bool Snapshot(Object& object, TypeTree& tree, dynamic_array<uint8_t>& bytes, StoredNode& root)
{
    GenerateTypeTree(object, tree, 0);
    WriteObjectToVector(object, bytes, 0);
    Decoder decoder(bytes.data(), bytes.size());
    return decoder.Decode(tree.Root(), root) && decoder.Position() == bytes.size();
}

const StoredNode* FindRootField(const StoredNode& root, const std::string& name)
{
    for (const StoredNode& child : root.children)
        if (name == child.type.GetName())
            return &child;
    return nullptr;
}
} // namespace

bool SetStoredFields(Object& object, const ContentFields& fields, const ContentReferenceResolver& resolve,
                     std::string& error)
{
    if (fields.empty())
        return true;
    TypeTree tree;
    dynamic_array<uint8_t> original(kMemTempAlloc);
    StoredNode root;
    const std::string className = Object::ClassIDToString(object.GetClassID());
    if (!Snapshot(object, tree, original, root))
    {
        error = "the stored form of " + className + " does not follow its type tree";
        return false;
    }
    Assigner assigner(resolve, error);
    for (const auto& field : fields)
    {
        StoredNode* node = const_cast<StoredNode*>(FindRootField(root, field.first));
        if (node == nullptr)
            return assigner.Fail(field.first, "unknown field of " + className);
        if (!assigner.Assign(*node, field.second, field.first))
            return false;
    }
    std::vector<uint8_t> encoded;
    Encode(root, encoded);
    dynamic_array<uint8_t> changed(kMemTempAlloc);
    changed.insert(changed.end(), encoded.data(), encoded.data() + encoded.size());
    if (!ReadObjectFromVector(object, changed, 0))
    {
        error = "the changed fields of " + className + " cannot be read back";
        return false;
    }
    // Every field given must read back as written: a class that drops or alters a value
    // (a reference of the wrong class, a value it clamps) would otherwise ship something else.
    TypeTree afterTree;
    dynamic_array<uint8_t> after(kMemTempAlloc);
    StoredNode afterRoot;
    bool kept = Snapshot(object, afterTree, after, afterRoot);
    std::string dropped;
    for (size_t i = 0; kept && i < fields.size(); ++i)
    {
        const StoredNode* wanted = FindRootField(root, fields[i].first);
        const StoredNode* got = FindRootField(afterRoot, fields[i].first);
        std::vector<uint8_t> a, b;
        Encode(*wanted, a);
        if (got != nullptr)
            Encode(*got, b);
        if (got == nullptr || a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size()) != 0)
        {
            kept = false;
            dropped = fields[i].first;
        }
    }
    if (!kept)
    {
        ReadObjectFromVector(object, original, 0);
        error = dropped.empty() ? "the changed fields of " + className + " cannot be read back"
                                : "field " + dropped + ": " + className + " does not keep the value given";
        return false;
    }
    return true;
}
