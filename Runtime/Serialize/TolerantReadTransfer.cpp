#include "Runtime/Serialize/TolerantReadTransfer.h"
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Error, fatal and report-bug bits, as the block reader reports corrupted data.
constexpr int kCorruptionLogMode = 0x8011;

typedef std::pair<std::string, std::string> NamePair;

std::map<NamePair, ConversionFunction*>& Converters()
{
    static std::map<NamePair, ConversionFunction*> converters;
    return converters;
}

// (type name, new field name) -> old field names.
std::map<NamePair, std::set<std::string>>& FieldRenames()
{
    static std::map<NamePair, std::set<std::string>> renames;
    return renames;
}

const std::set<std::string>* FindOldNames(const char* typeName, const char* newName)
{
    const auto& renames = FieldRenames();
    if (renames.empty() || typeName == nullptr)
        return nullptr;
    auto it = renames.find(NamePair(typeName, newName));
    return it != renames.end() ? &it->second : nullptr;
}
} // namespace

void RegisterConverter(const char* storedType, const char* requestedType, ConversionFunction* converter)
{
    Converters()[NamePair(storedType, requestedType)] = converter;
}

ConversionFunction* FindConverter(const char* storedType, const char* requestedType)
{
    const auto& converters = Converters();
    auto it = converters.find(NamePair(storedType, requestedType));
    return it != converters.end() ? it->second : nullptr;
}

void ClearConverters()
{
    Converters().clear();
}

size_t GetConverterCount()
{
    return Converters().size();
}

void RegisterFieldRename(const char* typeName, const char* oldName, const char* newName)
{
    FieldRenames()[NamePair(typeName, newName)].insert(oldName);
}

bool IsRegisteredFieldRename(const char* typeName, const char* oldName, const char* newName)
{
    const std::set<std::string>* oldNames = FindOldNames(typeName, newName);
    return oldNames != nullptr && oldNames->count(oldName) != 0;
}

void ClearFieldRenames()
{
    FieldRenames().clear();
}

TolerantReadTransfer::TolerantReadTransfer(const void* data, size_t size, TypeTreeIterator storedRoot,
                                           uint32_t flags, MemoryLabel label)
    : TransferBase(flags), m_Data(static_cast<const uint8_t*>(data)), m_Size(data != nullptr ? size : 0),
      m_StoredRoot(storedRoot), m_Label(label), m_SourceName("MemoryStream"), m_Nodes(kMemSerialization),
      m_Arrays(kMemSerialization), m_TypelessDataPosition(0), m_DidReadLastField(false), m_Failed(false)
{
}

void TolerantReadTransfer::Fail()
{
    if (!m_Failed)
    {
        const std::string message =
            "The file '" + m_SourceName +
            "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
        DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kCorruptionLogMode);
    }
    m_Failed = true;
}

bool TolerantReadTransfer::ReadAt(void* destination, size_t position, size_t n)
{
    if (m_Failed)
        return false;
    if (position > m_Size || n > m_Size - position)
    {
        Fail();
        return false;
    }
    if (n != 0)
        std::memcpy(destination, m_Data + position, n);
    return true;
}

bool TolerantReadTransfer::ReadInt32At(size_t position, int32_t& value)
{
    int32_t stored;
    if (!ReadAt(&stored, position, 4))
        return false;
    if (ConvertEndianess())
        SwapEndianBytes(stored);
    value = stored;
    return true;
}

bool TolerantReadTransfer::CheckCount(int32_t count, size_t elementSize, size_t position)
{
    if (m_Failed)
        return false;
    const size_t remaining = position <= m_Size ? m_Size - position : 0;
    if (count >= 0 && uint64_t(count) * elementSize <= remaining)
        return true;
    char message[200];
    std::snprintf(message, sizeof(message),
                  "Serialized array count %" PRId32 " does not fit the %zu bytes left to read; the data is corrupted.",
                  count, remaining);
    ErrorString(message);
    m_Failed = true;
    return false;
}

size_t TolerantReadTransfer::WalkStoredNode(TypeTreeIterator node, size_t position)
{
    if (m_Failed)
        return m_Size;
    const TypeTreeNode& stored = node.GetNode();
    if (stored.m_ByteSize != -1 && (stored.m_MetaFlag & kAnyChildUsesAlignBytesFlag) == 0)
    {
        position += size_t(uint32_t(stored.m_ByteSize));
    }
    else if (stored.m_IsArray)
    {
        int32_t count = 0;
        if (!ReadInt32At(position, count))
            return m_Size;
        position += 4;
        TypeTreeIterator element = node.FirstChild();
        if (!element.IsNull())
            element = element.NextSibling();
        if (!element.IsNull())
        {
            const TypeTreeNode& elementNode = element.GetNode();
            if (IsVariableSizeNode(elementNode))
            {
                // Every walked element takes at least one byte.
                if (!CheckCount(count, 1, position))
                    return m_Size;
                for (int32_t i = 0; i < count && !m_Failed; ++i)
                    position = WalkStoredNode(element, position);
            }
            else
            {
                const size_t elementSize = size_t(elementNode.m_ByteSize);
                if (!CheckCount(count, elementSize, position))
                    return m_Size;
                position += size_t(count) * elementSize;
            }
        }
    }
    else
    {
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull() && !m_Failed; child = child.NextSibling())
            position = WalkStoredNode(child, position);
    }
    if (stored.m_MetaFlag & kAlignBytesFlag)
        position = (position + 3) & ~size_t(3);
    if (position > m_Size)
    {
        Fail();
        return m_Size;
    }
    return position;
}

void TolerantReadTransfer::PushNode(TypeTreeIterator node, const char* requestedType, size_t position)
{
    NodeEntry entry;
    entry.node = node;
    entry.requestedType = requestedType;
    entry.position = position;
    entry.expectedVersion = 1;
    entry.cachedChildPosition = position;
    entry.cachedChild = node.FirstChild();
    m_Nodes.push_back(entry);
}

int TolerantReadTransfer::BeginTransfer(const char* name, const char* typeName, ConversionFunction** converter,
                                        bool composite)
{
    if (converter != nullptr)
        *converter = nullptr;
    m_DidReadLastField = false;
    if (m_Failed || m_StoredRoot.IsNull())
        return 0;

    if (m_Nodes.empty())
    {
        if (std::strcmp(name, m_StoredRoot.GetName()) != 0)
            ErrorString("name != m_OldBaseType.Name ()");
        PushNode(m_StoredRoot, typeName, 0);
        return 1;
    }

    NodeEntry& top = m_Nodes.back();
    TypeTreeIterator found;
    size_t foundPosition = 0;

    // In stored order the field is the cached child or one of its next siblings.
    size_t position = top.cachedChildPosition;
    for (TypeTreeIterator child = top.cachedChild; !child.IsNull(); child = child.NextSibling())
    {
        if (std::strcmp(child.GetName(), name) == 0)
        {
            found = child;
            foundPosition = position;
            break;
        }
        position = WalkStoredNode(child, position);
        if (m_Failed)
            return 0;
    }
    // Out of order, or stored under an old name: search from the first child.
    if (found.IsNull())
    {
        const std::set<std::string>* oldNames = FindOldNames(top.requestedType, name);
        position = top.position;
        for (TypeTreeIterator child = top.node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        {
            const char* childName = child.GetName();
            if (std::strcmp(childName, name) == 0 || (oldNames != nullptr && oldNames->count(childName) != 0))
            {
                found = child;
                foundPosition = position;
                break;
            }
            position = WalkStoredNode(child, position);
            if (m_Failed)
                return 0;
        }
        if (found.IsNull())
            return 0;
    }
    top.cachedChild = found;
    top.cachedChildPosition = foundPosition;

    // Below an array every lookup after "size" is of the element template: element
    // number i of the innermost open array.
    if (top.node.GetNode().m_IsArray && found != top.node.FirstChild() && !m_Arrays.empty())
    {
        ArrayEntry& array = m_Arrays.back();
        const int32_t index = array.index;
        const TypeTreeNode& element = found.GetNode();
        if (IsVariableSizeNode(element))
        {
            int32_t at = 0;
            size_t elementPosition = foundPosition;
            if (array.lastIndex != INT32_MAX && index >= array.lastIndex)
            {
                at = array.lastIndex;
                elementPosition = array.lastPosition;
            }
            for (; at < index; ++at)
            {
                elementPosition = WalkStoredNode(found, elementPosition);
                if (m_Failed)
                    return 0;
            }
            array.lastIndex = index;
            array.lastPosition = elementPosition;
            foundPosition = elementPosition;
        }
        else
            foundPosition += size_t(index) * size_t(uint32_t(element.m_ByteSize));
        ++array.index;
    }

    PushNode(found, typeName, foundPosition);
    if (!composite && std::strcmp(found.GetType(), typeName) != 0)
    {
        if (converter != nullptr)
            *converter = FindConverter(found.GetType(), typeName);
        return -1;
    }
    return IsVariableSizeNode(found.GetNode()) ? 1 : 2;
}

void TolerantReadTransfer::EndTransfer()
{
    if (!m_Nodes.empty())
        m_Nodes.pop_back();
    m_DidReadLastField = true;
}

bool TolerantReadTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& size)
{
    if (BeginTransfer(name, typeName, nullptr, false) == 0)
        return false;
    ConversionFunction* converter = nullptr;
    const int found = BeginTransfer("size", "int", &converter, false);
    if (found == -1)
    {
        if (converter != nullptr)
            converter(&size, *this);
    }
    else if (found != 0)
        ReadInt32At(GetCurrentPosition(), size);
    if (found != 0)
        EndTransfer();
    ArrayEntry entry;
    entry.index = 0;
    entry.lastPosition = 0;
    entry.lastIndex = INT32_MAX;
    m_Arrays.push_back(entry);
    return true;
}

void TolerantReadTransfer::EndArrayTransfer()
{
    if (!m_Arrays.empty())
        m_Arrays.pop_back();
    EndTransfer();
}

void TolerantReadTransfer::TransferTypeless(unsigned* size, const char* name, uint32_t)
{
    *size = 0;
    if (BeginTransfer(name, "TypelessData", nullptr, true) == 0)
        return;
    const size_t position = GetCurrentPosition();
    int32_t count = 0;
    if (ReadInt32At(position, count) && CheckCount(count, 1, position + 4))
    {
        *size = unsigned(count);
        m_TypelessDataPosition = position + 4;
    }
    EndTransfer();
}

void TolerantReadTransfer::TransferTypelessData(unsigned size, void* data, uint32_t)
{
    if (size == 0 || data == nullptr)
        return;
    ReadAt(data, m_TypelessDataPosition, size);
}

void TolerantReadTransfer::SetVersion(int version)
{
    if (!m_Nodes.empty())
        m_Nodes.back().expectedVersion = version;
}

bool TolerantReadTransfer::IsCurrentVersion() const
{
    return m_Nodes.empty() || m_Nodes.back().node.GetNode().m_Version == m_Nodes.back().expectedVersion;
}

bool TolerantReadTransfer::IsOldVersion(int version) const
{
    return !m_Nodes.empty() && m_Nodes.back().node.GetNode().m_Version == version;
}

bool TolerantReadTransfer::IsOldVersionAtMost(int version) const
{
    return !m_Nodes.empty() && m_Nodes.back().node.GetNode().m_Version <= version;
}

void TolerantReadTransfer::SetRequestedTypeName(const char* typeName)
{
    if (!m_Nodes.empty())
        m_Nodes.back().requestedType = typeName;
}

size_t TolerantReadTransfer::GetCurrentPosition() const
{
    return m_Nodes.empty() ? 0 : m_Nodes.back().position;
}

const char* TolerantReadTransfer::GetCurrentStoredTypeName() const
{
    return m_Nodes.empty() ? "" : m_Nodes.back().node.GetType();
}

bool TolerantReadTransfer::CheckArrayCount(int32_t count, size_t elementSize)
{
    const size_t position = m_Nodes.empty() ? m_Size : m_Nodes.back().position + 4;
    return CheckCount(count, elementSize, position);
}

int32_t TolerantReadTransfer::GetArrayIndex() const
{
    return m_Arrays.empty() ? 0 : m_Arrays.back().index;
}

void TolerantReadTransfer::SetArrayIndex(int32_t index)
{
    if (!m_Arrays.empty())
        m_Arrays.back().index = index;
}
