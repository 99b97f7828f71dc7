#pragma once
// Stored forms of the compiled controller's arrays, read straight into the blob's allocator
// (the pass's user data) so no record holding an OffsetPtr is ever moved as bytes. An array
// of pointers stores each target inline; a missing target is a default record.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include "Runtime/Animation/Clip/StaticArrayTransfer.h"
#include "Runtime/Serialize/SerializeTraits.h"

namespace strovan
{
// One element of an array of pointers: an OffsetPtr visited as its target.
template <class T> struct PointerSlot : OffsetPtr<T>
{
    using OffsetPtr<T>::operator=;
    static const char* GetTypeString() { return T::GetTypeString(); }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if (this->IsNull() && transfer.IsReading())
            *this = AllocateFromPass<T>(transfer);
        if (T* target = this->Get())
            target->Transfer(transfer);
        else
        {
            T scratch{};
            scratch.Transfer(transfer);
        }
    }
};

template <class T> struct IsPointerSlot : std::false_type
{
};
template <class T> struct IsPointerSlot<PointerSlot<T>> : std::true_type
{
};

// A count and an OffsetPtr seen as a container by the array passes; resizing allocates in
// the blob's allocator and refuses (failing the pass) when that is full.
template <class T> struct BlobArrayView
{
    typedef T value_type;
    uint32_t* count;
    OffsetPtr<T>* pointer;
    memory::Allocator* allocator;

    size_t size() const { return *count; }
    T* data() const { return pointer->Get(); }
    T* begin() const { return pointer->Get(); }
    T* end() const { return pointer->Get() + *count; }
    T& operator[](size_t i) const { return pointer->Get()[i]; }
    void clear()
    {
        *count = 0;
        *pointer = nullptr;
    }
    bool resize(size_t n)
    {
        clear();
        if (n == 0)
            return true;
        if (allocator == nullptr || n > UINT32_MAX / sizeof(T))
            return false;
        void* memory = allocator->Allocate(uint32_t(sizeof(T) * n), uint32_t(alignof(T) < 4 ? 4 : alignof(T)));
        if (memory == nullptr)
            return false;
        T* items = static_cast<T*>(memory);
        for (size_t i = 0; i < n; ++i)
            new (items + i) T();
        *count = uint32_t(n);
        *pointer = items;
        return true;
    }
};

template <class T, class TransferFunction>
void TransferBlob(uint32_t& count, OffsetPtr<T>& pointer, const char* name, TransferFunction& transfer)
{
    BlobArrayView<T> view{&count, &pointer, static_cast<memory::Allocator*>(transfer.GetUserData())};
    transfer.Transfer(view, name);
}

template <class T, class TransferFunction>
void TransferBlob(BlobArray<T>& array, const char* name, TransferFunction& transfer)
{
    TransferBlob(array.count, array.data, name, transfer);
}

// A target visited in place of its pointer (no "OffsetPtr" node); made when missing on read.
template <class T, class TransferFunction>
void TransferInline(OffsetPtr<T>& pointer, const char* name, TransferFunction& transfer)
{
    if (pointer.IsNull() && transfer.IsReading())
        pointer = AllocateFromPass<T>(transfer);
    if (T* target = pointer.Get())
        transfer.Transfer(*target, name);
    else
    {
        T scratch{};
        transfer.Transfer(scratch, name);
    }
}
} // namespace strovan

template <class T> struct SerializeTraits<strovan::BlobArrayView<T>> : SerializeTraitsForArray<strovan::BlobArrayView<T>>
{
};
