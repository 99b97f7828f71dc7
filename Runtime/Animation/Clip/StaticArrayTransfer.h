#pragma once
// Stored forms of the animation runtime's arrays. An inline array of fixed capacity is a
// "staticvector", always written at its capacity; a read takes the first min(stored,
// capacity) values and leaves the rest. A blob array (a count and an OffsetPtr into the
// owner's allocator, the pass's user data) is a "vector"; a read gives it fresh storage.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include "Platform/ScriptingRuntime/OffsetPtr.h"
#include "Runtime/Animation/Controller/Allocator.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializeTraits.h"

namespace strovan
{
template <class T> struct BlobArray
{
    uint32_t count = 0;
    OffsetPtr<T> data;

    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + count; }
    T& operator[](size_t i) const { return data.Get()[i]; }
};

// Makes a default T from the pass's allocator; null when the pass has none or it is full.
template <class T, class TransferFunction> T* AllocateFromPass(TransferFunction& transfer, size_t count = 1)
{
    memory::Allocator* allocator = static_cast<memory::Allocator*>(transfer.GetUserData());
    if (allocator == nullptr || count == 0 || count > UINT32_MAX / sizeof(T))
        return nullptr;
    void* memory = allocator->Allocate(uint32_t(sizeof(T) * count), uint32_t(alignof(T) < 16 ? 16 : alignof(T)));
    if (memory == nullptr)
        return nullptr;
    T* items = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (items + i) T();
    return items;
}

template <class T, size_t N, class TransferFunction>
void TransferStaticArray(T (&items)[N], const char* name, TransferFunction& transfer)
{
    dynamic_array<T> values(kMemAnimation);
    if (!transfer.IsReading())
        values.insert(values.end(), items, items + N);
    transfer.TransferWithTypeString(values, name, "staticvector");
    if (transfer.IsReading() && transfer.DidReadLastField())
    {
        const size_t n = values.size() < N ? values.size() : N;
        for (size_t i = 0; i < n; ++i)
            items[i] = values[i];
    }
}

template <class T, class TransferFunction>
void TransferBlobArray(BlobArray<T>& array, const char* name, TransferFunction& transfer)
{
    dynamic_array<T> values(kMemAnimation);
    if (!transfer.IsReading())
        values.insert(values.end(), array.begin(), array.end());
    transfer.Transfer(values, name);
    if (transfer.IsReading() && transfer.DidReadLastField())
    {
        T* items = AllocateFromPass<T>(transfer, values.size());
        if (items == nullptr)
        {
            array.count = 0;
            array.data = nullptr;
            return;
        }
        for (size_t i = 0; i < values.size(); ++i)
            items[i] = values[i];
        array.count = uint32_t(values.size());
        array.data = items;
    }
}

// An "OffsetPtr" node whose child "data" is the target; a missing target is made from the
// pass's allocator when read, and stands as a default record otherwise.
template <class T> struct OffsetPtrNode
{
    OffsetPtr<T>* pointer;
    static const char* GetTypeString() { return "OffsetPtr"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if (pointer->IsNull() && transfer.IsReading())
            *pointer = AllocateFromPass<T>(transfer);
        if (T* target = pointer->Get())
            transfer.Transfer(*target, "data");
        else
        {
            T scratch{};
            transfer.Transfer(scratch, "data");
        }
    }
};

template <class T, class TransferFunction>
void TransferOffsetPtr(OffsetPtr<T>& pointer, const char* name, TransferFunction& transfer)
{
    OffsetPtrNode<T> node{&pointer};
    transfer.Transfer(node, name);
}
} // namespace strovan
