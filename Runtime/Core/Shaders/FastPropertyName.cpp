#include "Runtime/Core/Shaders/FastPropertyName.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
constexpr uint32_t kVectorBit = 0x40000000u;
constexpr uint32_t kMatrixBit = 0x80000000u;
constexpr uint32_t kTextureBit = 0xC0000000u;
constexpr uint32_t kRangeMask = 0xC0000000u;
constexpr size_t kTextAlignment = 16;
const char* const kNoName = "<noninit>";

struct ByteLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

template <class V>
using NameMap = std::map<const char*, V, ByteLess, STLAllocator<std::pair<const char* const, V>, kMemShader>>;

struct PropertyNameTable
{
    // Every registered name (built-in ones and aliases too), keyed by the table's copies.
    NameMap<int32_t> nameToIndex;
    // The 00 range by index; the same copies.
    dynamic_array<const char*> names{kMemShader};
    int32_t nextIndex = 0;
    // The device's built-in names and aliases with their full index.
    NameMap<int32_t> builtins;
};

PropertyNameTable* gTable = nullptr;

// Requests made before the table exists; the texts are the callers'. Static initialisers of
// any number of files may register, so the queue starts in static storage and moves to the C
// heap (available before main, unlike the engine's allocators) when it fills.
struct EarlyRegistration
{
    int32_t* destination;
    const char* name;
};
constexpr int kEarlyRegistrationInitialCapacity = 512;
EarlyRegistration gEarlyStatic[kEarlyRegistrationInitialCapacity];
EarlyRegistration* gEarly = gEarlyStatic;
int gEarlyCapacity = kEarlyRegistrationInitialCapacity;
int gEarlyCount = 0;

bool QueueEarlyRegistration(int32_t* destination, const char* name)
{
    if (gEarlyCount == gEarlyCapacity)
    {
        const int capacity = gEarlyCapacity * 2;
        EarlyRegistration* grown = static_cast<EarlyRegistration*>(std::malloc(sizeof(EarlyRegistration) * capacity));
        if (grown == nullptr)
            return false;
        std::memcpy(grown, gEarly, sizeof(EarlyRegistration) * gEarlyCount);
        if (gEarly != gEarlyStatic)
            std::free(gEarly);
        gEarly = grown;
        gEarlyCapacity = capacity;
    }
    gEarly[gEarlyCount++] = EarlyRegistration{destination, name};
    return true;
}

void ReleaseEarlyQueue()
{
    if (gEarly != gEarlyStatic)
        std::free(gEarly);
    gEarly = gEarlyStatic;
    gEarlyCapacity = kEarlyRegistrationInitialCapacity;
    gEarlyCount = 0;
}

void AddBuiltins(PropertyNameTable& table, const char* const* names, size_t count, uint32_t bits)
{
    for (size_t i = 0; i < count; ++i)
        table.builtins.emplace(names[i], int32_t(bits | uint32_t(i)));
}

void AddAliases(PropertyNameTable& table, const builtinshadernames::BuiltinAlias* aliases, size_t count,
                uint32_t bits)
{
    for (size_t i = 0; i < count; ++i)
        table.builtins.emplace(aliases[i].name, int32_t(bits | uint32_t(aliases[i].index)));
}

int32_t Register(PropertyNameTable& table, const char* name)
{
    auto found = table.nameToIndex.find(name);
    if (found != table.nameToIndex.end())
        return found->second;

    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(ORVEX_MALLOC_ALIGNED(kMemShader, length + 1, kTextAlignment));
    if (copy == nullptr)
        return -1;
    std::memcpy(copy, name, length + 1);

    int32_t index;
    auto builtin = table.builtins.find(copy);
    if (builtin != table.builtins.end())
    {
        index = builtin->second;
    }
    else
    {
        index = table.nextIndex++;
        table.names.push_back(copy);
    }
    table.nameToIndex.emplace(copy, index);
    return index;
}

const char* BuiltinName(uint32_t bits, uint32_t position)
{
    using namespace builtinshadernames;
    switch (bits)
    {
    case kVectorBit:
        return position < kVectorCount ? kVectorNames[position] : kNoName;
    case kMatrixBit:
        return position < kMatrixCount ? kMatrixNames[position] : kNoName;
    case kTextureBit:
        return position < kTextureCount ? kTextureNames[position] : kNoName;
    default:
        return kNoName;
    }
}

// The standard reflected CRC-32, as zlib computes it.
uint32_t StandardCRC32(const char* text)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
    {
        crc ^= *p;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void InitTable(void*)
{
    InitPropertyNameTable();
}

void CleanupTable(void*)
{
    CleanupPropertyNameTable();
}

StaticInitCleanupRegistration gTableRegistration(&InitTable, &CleanupTable, 0);
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
        return;
    if (gTable == nullptr)
    {
        if (!QueueEarlyRegistration(&index, name))
            std::fprintf(stderr, "Out of memory queueing the shader property name %s\n", name);
        return;
    }
    index = Register(*gTable, name);
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNoName;
    const uint32_t bits = uint32_t(index) & kRangeMask;
    const uint32_t position = uint32_t(index) & ~kRangeMask;
    if (bits != 0)
        return BuiltinName(bits, position);
    if (gTable == nullptr || position >= gTable->names.size())
        return kNoName;
    return gTable->names[position];
}

int32_t PropertyNameToIndex(const char* name)
{
    // Nothing is queued here: the answer has no storage that would outlive the call.
    if (name == nullptr || gTable == nullptr)
        return -1;
    return Register(*gTable, name);
}

uint32_t PropertyNameHash(const char* name)
{
    return StandardCRC32(name != nullptr ? name : "") & 0x0FFFFFFFu;
}

int32_t FindPropertyNameByHash(uint32_t hash)
{
    int32_t result = -1;
    if (gTable == nullptr)
        return result;
    for (const auto& entry : gTable->nameToIndex)
    {
        if (PropertyNameHash(entry.first) == hash)
            result = entry.second;
    }
    return result;
}

void InitPropertyNameTable()
{
    if (gTable != nullptr)
        return;
    using namespace builtinshadernames;
    gTable = ORVEX_NEW(PropertyNameTable, kMemShader)();
    if (gTable == nullptr)
        return;
    AddBuiltins(*gTable, kVectorNames, kVectorCount, kVectorBit);
    AddAliases(*gTable, kVectorAliases, sizeof(kVectorAliases) / sizeof(kVectorAliases[0]), kVectorBit);
    AddBuiltins(*gTable, kMatrixNames, kMatrixCount, kMatrixBit);
    AddAliases(*gTable, kMatrixAliases, sizeof(kMatrixAliases) / sizeof(kMatrixAliases[0]), kMatrixBit);
    AddBuiltins(*gTable, kTextureNames, kTextureCount, kTextureBit);

    for (int i = 0; i < gEarlyCount; ++i)
        *gEarly[i].destination = Register(*gTable, gEarly[i].name);
    ReleaseEarlyQueue();
}

void CleanupPropertyNameTable()
{
    if (gTable == nullptr)
        return;
    for (auto& entry : gTable->nameToIndex)
        ORVEX_FREE(kMemShader, const_cast<char*>(entry.first));
    ORVEX_DELETE(gTable, kMemShader);
    gTable = nullptr;
}

bool IsPropertyNameTableCreated()
{
    return gTable != nullptr;
}
