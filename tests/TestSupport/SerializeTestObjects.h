#pragma once
// Engine object classes with transfer functions for the serialization tests, and helpers
// that open files built by the serialized-file writer from memory. Class IDs 281 and 282
// have no row of their own in the class table.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/CachedBlockReader.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace serializetest
{
// Visits its fields through every pass it supports; "Base" wraps them for type trees.
template <class Derived>
class TransferredObject : public Object
{
public:
    explicit TransferredObject(MemoryLabel label) : Object(label) {}
    void VirtualRedirectTransfer(StreamWriteTransfer& transfer) override { Self().Transfer(transfer); }
    void VirtualRedirectTransfer(StreamReadTransfer& transfer) override { Self().Transfer(transfer); }
    void VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer) override { Self().Transfer(transfer); }
    void VirtualRedirectTransfer(TypeTreeBuildTransfer& transfer) override
    {
        transfer.BeginTransfer("Base", Derived::kClassName, this, 0);
        Self().Transfer(transfer);
        transfer.EndTransfer();
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

class SampleObject : public TransferredObject<SampleObject>
{
public:
    static constexpr int kClassID = 281;
    static constexpr const char* kClassName = "SerializeSampleObject";
    explicit SampleObject(MemoryLabel label) : TransferredObject(label), values(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override
    {
        ++resetCalls;
        number = -1;
        name = "reset";
        values.clear();
        flag = 0;
        wide = 0;
        ratio = 0;
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(number, "m_Number");
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(values, "m_Values");
        transfer.Transfer(flag, "m_Flag");
        transfer.Align();
        transfer.Transfer(wide, "m_Wide");
        transfer.Transfer(ratio, "m_Ratio");
    }

    int32_t number = 0;
    std::string name;
    dynamic_array<int32_t> values;
    uint8_t flag = 0;
    int64_t wide = 0;
    float ratio = 0;
    int resetCalls = 0;
};

// Another layout: one more field than SampleObject.
class WiderObject : public TransferredObject<WiderObject>
{
public:
    static constexpr int kClassID = 282;
    static constexpr const char* kClassName = "SerializeSampleObject";
    explicit WiderObject(MemoryLabel label) : TransferredObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(number, "m_Number");
        transfer.Transfer(extra, "m_Extra");
    }

    int32_t number = 0;
    int32_t extra = 0;
};

// Reads a payload from resource image group 2 when read natively from a file: the stored
// data holds the payload's offset and size in the image.
class ImagePayloadObject : public TransferredObject<ImagePayloadObject>
{
public:
    static constexpr int kClassID = 283;
    static constexpr const char* kClassName = "SerializeImagePayloadObject";
    explicit ImagePayloadObject(MemoryLabel label) : TransferredObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(offset, "m_Offset");
        transfer.Transfer(size, "m_Size");
        if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
        {
            CachedBlockReader& reader = transfer.GetCachedReader();
            reader.SelectResourceImage(2);
            const uint8_t* bytes = reader.FetchResourceImageData(offset, size);
            payload = bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string("none");
            reader.ClearResourceImage();
        }
    }

    uint32_t offset = 0;
    uint32_t size = 0;
    std::string payload;
};

inline void RegisterSerializeTestClasses()
{
    Object::InitializeAllClasses();
    Object::RegisterClass(SampleObject::kClassID, ClassID(Object), "SerializeSampleObject", sizeof(SampleObject),
                          &ConstructObject<SampleObject>, false);
    Object::RegisterClass(WiderObject::kClassID, ClassID(Object), "SerializeWiderObject", sizeof(WiderObject),
                          &ConstructObject<WiderObject>, false);
    Object::RegisterClass(ImagePayloadObject::kClassID, ClassID(Object), "SerializeImagePayloadObject",
                          sizeof(ImagePayloadObject), &ConstructObject<ImagePayloadObject>, false);
    Object::InitializeAllClasses();
}

template <class T>
T* ProduceTestObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

inline void DestroyTestObject(Object* object)
{
    if (object == nullptr)
        return;
    object->SetIsPersistent(false);
    DestroySingleObject(object);
}

inline void FillSample(SampleObject& object, int seed)
{
    object.number = 1000 + seed;
    object.name = std::string("sample ") + std::to_string(seed);
    object.values.clear();
    for (int i = 0; i < 70 + seed; ++i)
        object.values.push_back(i * 31 - seed);
    object.flag = uint8_t(seed + 1);
    object.wide = 0x0102030405060708ll * (seed + 1);
    object.ratio = 0.5f * float(seed);
}

// A file in memory; the bytes must outlive the file, which owns its reader.
struct MemoryFile
{
    dynamic_array<uint8_t> bytes{kMemSerialization};
    SerializedFile* file = nullptr;
    int32_t result = -2;

    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile()
    {
        if (file != nullptr)
            file->Release();
    }
    int32_t Open(const std::vector<uint8_t>& data, uint32_t options = 0, size_t start = 0, size_t end = ~size_t(0),
                 ResourceImageSource* const* images = nullptr)
    {
        if (file != nullptr)
            file->Release();
        bytes.clear();
        if (!bytes.resize_uninitialized(data.size()))
            return result = -2;
        if (!data.empty())
            std::memcpy(bytes.data(), data.data(), data.size());
        file = CreateSerializedFile();
        result = file->Open(ORVEX_NEW(MemoryCacheReader, kMemFile)(bytes), images, options, start, end);
        return result;
    }
};
} // namespace serializetest
