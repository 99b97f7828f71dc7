#include "Runtime/GfxDevice/TextureIdMap.h"
#include <sparsehash/dense_hash_map>
#include <cstddef>
#include <functional>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
struct TextureIdHasher
{
    size_t operator()(TextureID id) const { return TextureIdHash(uint32_t(id)); }
};

// The table's storage under the device label; sparsehash asks for the older allocator members.
template <class T>
struct MapAllocator : STLAllocator<T, kMemGfxDevice>
{
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    template <class U>
    struct rebind
    {
        typedef MapAllocator<U> other;
    };
    MapAllocator() noexcept = default;
    template <class U>
    MapAllocator(const MapAllocator<U>&) noexcept
    {
    }
    size_type max_size() const { return size_type(-1) / sizeof(T); }
};

typedef google::dense_hash_map<TextureID, void*, TextureIdHasher, std::equal_to<TextureID>,
                               MapAllocator<std::pair<const TextureID, void*>>>
    Map;

const TextureID kEmptyKey = -1;
const TextureID kDeletedKey = -2;

Map* gMap = nullptr;
} // namespace

uint32_t TextureIdHash(uint32_t id)
{
    return JenkinsHash32(id);
}

namespace TextureIdMap
{
void Initialize()
{
    if (gMap != nullptr)
        return;
    gMap = ORVEX_NEW(Map, kMemGfxDevice)();
    gMap->set_empty_key(kEmptyKey);
    gMap->set_deleted_key(kDeletedKey);
}

bool IsInitialized()
{
    return gMap != nullptr;
}

void* Find(TextureID id)
{
    if (gMap == nullptr || id == kEmptyKey || id == kDeletedKey)
        return nullptr;
    Map::const_iterator it = gMap->find(id);
    return it == gMap->end() ? nullptr : it->second;
}

bool Insert(TextureID id, void* record)
{
    if (id == kEmptyKey || id == kDeletedKey)
    {
        ErrorString("Texture ID -1 and -2 are reserved and cannot name a texture");
        return false;
    }
    Initialize();
    Map::iterator it = gMap->find(id);
    if (it != gMap->end())
        it->second = record;
    else
        gMap->insert(Map::value_type(id, record));
    return true;
}

void Erase(TextureID id)
{
    if (gMap == nullptr || id == kEmptyKey || id == kDeletedKey)
        return;
    gMap->erase(id);
}

size_t Size()
{
    return gMap == nullptr ? 0 : gMap->size();
}
} // namespace TextureIdMap
