#pragma once
// A dense hash map from 32-bit (or 64-bit) integer keys, with -1 and -2 as its empty and
// deleted markers and Robert Jenkins' 32-bit integer mix as hash (a 64-bit key mixes its high
// half into its low half first). Buckets are allocated under label STL with
// alignment 16. Not locked: owners guard it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <sparsehash/dense_hash_map>
#include "Runtime/Core/Allocator/Memory.h"

inline uint32_t JenkinsHash32(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

// The allocator interface the hash map expects, over the engine's entry points.
template <class T> struct DenseIntHashTableAllocator
{
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;

    template <class U> struct rebind
    {
        typedef DenseIntHashTableAllocator<U> other;
    };

    DenseIntHashTableAllocator() noexcept = default;
    template <class U> DenseIntHashTableAllocator(const DenseIntHashTableAllocator<U>&) noexcept {}

    pointer allocate(size_type count)
    {
        void* memory = AllocateWithLabel(count * sizeof(T), kMemSTL, 16, __FILE__, __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<pointer>(memory);
    }
    void deallocate(pointer memory, size_type) noexcept { FreeWithLabelNoThrow(memory, kMemSTL); }
    size_type max_size() const noexcept { return std::numeric_limits<size_type>::max() / sizeof(T); }

    template <class U> bool operator==(const DenseIntHashTableAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const DenseIntHashTableAllocator<U>&) const noexcept { return false; }
};

inline uint32_t JenkinsHash64(uint64_t key)
{
    return JenkinsHash32(static_cast<uint32_t>(key) ^ JenkinsHash32(static_cast<uint32_t>(key >> 32)));
}

template <class Value, class Key = int32_t> class DenseIntHashTable
{
    static_assert(sizeof(Key) == 4 || sizeof(Key) == 8, "32- or 64-bit integer keys");
    struct Hash
    {
        size_t operator()(Key key) const
        {
            if constexpr (sizeof(Key) == 8)
                return JenkinsHash64(static_cast<uint64_t>(key));
            else
                return JenkinsHash32(static_cast<uint32_t>(key));
        }
    };
    typedef google::dense_hash_map<Key, Value, Hash, std::equal_to<Key>,
                                   DenseIntHashTableAllocator<std::pair<const Key, Value>>>
        Map;

public:
    static constexpr Key kEmptyKey = Key(-1);
    static constexpr Key kDeletedKey = Key(-2);

    typedef typename Map::iterator iterator;
    typedef typename Map::const_iterator const_iterator;

    // Room for at least the given number of buckets before the first rehash.
    explicit DenseIntHashTable(size_t bucketCount = 32) : m_Map(bucketCount / 2 > 0 ? bucketCount / 2 - 1 : 0)
    {
        m_Map.set_empty_key(kEmptyKey);
        m_Map.set_deleted_key(kDeletedKey);
    }

    static bool IsMarker(Key key) { return key == kEmptyKey || key == kDeletedKey; }

    // False when the key is already present (its value stays) or is one of the markers.
    bool Insert(Key key, const Value& value)
    {
        if (IsMarker(key))
            return false;
        return m_Map.insert(std::make_pair(key, value)).second;
    }
    // Inserts or replaces; false only for a marker key.
    bool Set(Key key, const Value& value)
    {
        if (IsMarker(key))
            return false;
        m_Map[key] = value;
        return true;
    }
    // Null when absent.
    Value* Find(Key key)
    {
        if (IsMarker(key))
            return nullptr;
        iterator found = m_Map.find(key);
        return found != m_Map.end() ? &found->second : nullptr;
    }
    const Value* Find(Key key) const
    {
        if (IsMarker(key))
            return nullptr;
        const_iterator found = m_Map.find(key);
        return found != m_Map.end() ? &found->second : nullptr;
    }
    // Whether the key was there.
    bool Erase(Key key)
    {
        if (IsMarker(key))
            return false;
        return m_Map.erase(key) != 0;
    }
    // Makes room for extra more entries, rehashing when needed.
    void Grow(size_t extra) { m_Map.resize(m_Map.size() + extra); }

    size_t Size() const { return m_Map.size(); }
    size_t BucketCount() const { return m_Map.bucket_count(); }
    iterator begin() { return m_Map.begin(); }
    iterator end() { return m_Map.end(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }

private:
    Map m_Map;
};
