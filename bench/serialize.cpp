// Two serialized files loaded from "mem:" files through the persistent manager: 10,000 small
// assets (a name, a number, eight floats and a reference to the next asset), and a few assets
// that each hold a 1 MiB blob. Each load runs beside a memcpy of as many bytes taken from a
// buffer larger than the caches, so the baseline is a copy from memory, not from the cache.
// The small file is also written with the serialized-file writer.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"

namespace
{
constexpr int kObjectCount = 10000;
constexpr int kBlobCount = 8;
constexpr size_t kBlobSize = 1024 * 1024;
// Class IDs no row of the class table uses.
constexpr int kBenchAssetClassID = 298;
constexpr int kBenchBlobClassID = 299;
// References are written as file references, as in player data.
constexpr uint32_t kFileFlags = 0x1;
const char kMemoryPath[] = "mem:/serialize_bench.assets";
const char kBlobMemoryPath[] = "mem:/serialize_bench_blobs.assets";

// A named object whose fields Derived::TransferFields lists, read and written by every pass.
template <class Derived, int kID>
class BenchObject : public NamedObject
{
public:
    static constexpr int kClassID = kID;
    explicit BenchObject(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        NamedObject::Transfer(transfer);
        static_cast<Derived*>(this)->TransferFields(transfer);
    }
    void VirtualRedirectTransfer(StreamWriteTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(StreamReadTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(TypeTreeBuildTransfer& transfer) override
    {
        transfer.BeginTransfer("Base", Derived::kClassName, this, 0);
        Transfer(transfer);
        transfer.EndTransfer();
    }
    using Object::VirtualRedirectTransfer;
};

class BenchAsset : public BenchObject<BenchAsset, kBenchAssetClassID>
{
public:
    static constexpr const char* kClassName = "BenchAsset";
    explicit BenchAsset(MemoryLabel label) : BenchObject(label), m_Values(label) {}
    template <class TransferFunction> void TransferFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Number, "m_Number");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Next, "m_Next");
    }

    int32_t m_Number = 0;
    dynamic_array<float> m_Values;
    PPtr<Object> m_Next;
};

class BenchBlob : public BenchObject<BenchBlob, kBenchBlobClassID>
{
public:
    static constexpr const char* kClassName = "BenchBlob";
    explicit BenchBlob(MemoryLabel label) : BenchObject(label), m_Data(label) {}
    template <class TransferFunction> void TransferFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Data, "m_Data");
    }

    dynamic_array<uint8_t> m_Data;
};

void RegisterBenchClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Object::RegisterClass(kBenchAssetClassID, ClassID(NamedObject), "BenchAsset", sizeof(BenchAsset),
                          &ConstructObject<BenchAsset>, false);
    Object::RegisterClass(kBenchBlobClassID, ClassID(NamedObject), "BenchBlob", sizeof(BenchBlob),
                          &ConstructObject<BenchBlob>, false);
    Object::InitializeAllClasses();
}

// The live assets the file is written from; asset i refers to asset i + 1.
struct LiveAssets
{
    std::vector<BenchAsset*> assets;
    WriteReferenceMapping mapping;

    LiveAssets()
    {
        RegisterBenchClass();
        for (int i = 0; i < kObjectCount; ++i)
        {
            BenchAsset* asset = static_cast<BenchAsset*>(
                Object::Produce(kBenchAssetClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
            const std::string name = "asset " + std::to_string(i);
            asset->SetName(name.c_str());
            asset->m_Number = i;
            for (int v = 0; v < 8; ++v)
                asset->m_Values.push_back(float(i) + 0.125f * float(v));
            mapping.Map(*asset, 0, int64_t(i + 1));
            assets.push_back(asset);
        }
        for (int i = 0; i + 1 < kObjectCount; ++i)
            assets[size_t(i)]->m_Next = PPtr<Object>(assets[size_t(i) + 1]->GetInstanceID());
    }
    ~LiveAssets()
    {
        for (BenchAsset* asset : assets)
            DestroySingleObject(asset);
    }

    std::vector<uint8_t> Write()
    {
        SerializedFileWriter writer;
        for (size_t i = 0; i < assets.size(); ++i)
            writer.AddObject(int64_t(i + 1), *assets[i], kFileFlags);
        return writer.Write();
    }
};

const std::vector<uint8_t>& FileBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        LiveAssets live;
        return live.Write();
    }();
    return bytes;
}

uint8_t BlobByte(int blob, size_t i)
{
    return uint8_t(i * 131 + size_t(blob) * 7 + (i >> 12));
}

const std::vector<uint8_t>& BlobFileBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        RegisterBenchClass();
        std::vector<BenchBlob*> blobs;
        SerializedFileWriter writer;
        for (int b = 0; b < kBlobCount; ++b)
        {
            BenchBlob* blob = static_cast<BenchBlob*>(
                Object::Produce(kBenchBlobClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
            blob->SetName(("blob " + std::to_string(b)).c_str());
            blob->m_Data.resize_uninitialized(kBlobSize);
            for (size_t i = 0; i < kBlobSize; ++i)
                blob->m_Data[i] = BlobByte(b, i);
            writer.AddObject(int64_t(b + 1), *blob, kFileFlags);
            blobs.push_back(blob);
        }
        std::vector<uint8_t> out = writer.Write();
        for (BenchBlob* blob : blobs)
            DestroySingleObject(blob);
        return out;
    }();
    return bytes;
}

// Twice the largest cache the system reports (at least 64 MiB), written once so its pages exist.
const std::vector<uint8_t>& UncachedSource()
{
    static const std::vector<uint8_t> source = [] {
        long largest = 0;
        for (int name : {_SC_LEVEL1_DCACHE_SIZE, _SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE, _SC_LEVEL4_CACHE_SIZE})
            largest = std::max(largest, sysconf(name));
        return std::vector<uint8_t>(std::max(size_t(largest) * 2, size_t(64) << 20), uint8_t(0x5A));
    }();
    return source;
}

// Copies size bytes per iteration from successive places of the uncached source, so a place is
// copied again only after more than the caches hold has been read since.
void CopyFromUncachedSource(benchmark::State& state, size_t size)
{
    const std::vector<uint8_t>& source = UncachedSource();
    std::vector<uint8_t> target(size, 0);
    size_t at = 0;
    for (auto _ : state)
    {
        if (at + size > source.size())
            at = 0;
        std::memcpy(target.data(), source.data() + at, size);
        at += size;
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(size));
    state.counters["source_bytes"] = double(source.size());
}

// Loads every object of the file from a "mem:" copy of its bytes through a fresh persistent
// manager per iteration; Matches (loaded IDs) says whether they came back as written. Only the
// load and the integration of the loaded objects are timed.
template <class Matches>
void LoadEachIteration(benchmark::State& state, const char* path, const std::vector<uint8_t>& fileBytes,
                       int objectCount, Matches matches)
{
    RegisterBenchClass();
    std::vector<uint8_t> bytes = fileBytes;
    FileSystem& fileSystem = GetFileSystem();
    fileSystem.MountMemoryFileSystem();
    fileSystem.Memory()->CreateSingleBlockFile(path, bytes.data(), bytes.size(), false);

    for (auto _ : state)
    {
        state.PauseTiming();
        CreatePersistentManager();
        state.ResumeTiming();

        dynamic_array<InstanceID> loaded(kMemSerialization);
        PersistentManager& manager = *GetPersistentManager();
        manager.LoadFileObjects(path, nullptr, &loaded, -1, false);
        manager.FinishPendingLoads();

        state.PauseTiming();
        if (loaded.size() != size_t(objectCount))
            state.SkipWithError("not every object was loaded");
        else if (!matches(loaded))
            state.SkipWithError("the loaded objects differ from the written ones");
        for (InstanceID id : loaded)
            DestroySingleObject(Object::IDToPointer(id));
        DestroyPersistentManager();
        state.ResumeTiming();
    }
    fileSystem.Delete(path, false);
    state.SetItemsProcessed(state.iterations() * objectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}

void BM_LoadFromMemoryFile(benchmark::State& state)
{
    LoadEachIteration(state, kMemoryPath, FileBytes(), kObjectCount, [](const dynamic_array<InstanceID>& loaded) {
        // The last asset read whole, its predecessor's reference resolved to it.
        const BenchAsset* last = dynamic_cast<BenchAsset*>(Object::IDToPointer(loaded[kObjectCount - 1]));
        const BenchAsset* previous = dynamic_cast<BenchAsset*>(Object::IDToPointer(loaded[kObjectCount - 2]));
        return last != nullptr && previous != nullptr && last->m_Number == kObjectCount - 1 &&
               last->m_Values.size() == 8 && previous->m_Next.GetInstanceID() == last->GetInstanceID();
    });
}
// The file is read by the asynchronous reader's thread: rates are per wall-clock second.
BENCHMARK(BM_LoadFromMemoryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpySameBytes(benchmark::State& state)
{
    CopyFromUncachedSource(state, FileBytes().size());
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLargeObjectsFromMemoryFile(benchmark::State& state)
{
    LoadEachIteration(state, kBlobMemoryPath, BlobFileBytes(), kBlobCount, [](const dynamic_array<InstanceID>& loaded) {
        bool same = true;
        for (size_t b = 0; same && b < loaded.size(); ++b)
        {
            const BenchBlob* blob = dynamic_cast<BenchBlob*>(Object::IDToPointer(loaded[b]));
            same = blob != nullptr && blob->m_Data.size() == kBlobSize;
            for (size_t i = 0; same && i < kBlobSize; i += 4099)
                same = blob->m_Data[i] == BlobByte(int(b), i);
            same = same && blob->m_Data[kBlobSize - 1] == BlobByte(int(b), kBlobSize - 1);
        }
        return same;
    });
}
BENCHMARK(BM_LoadLargeObjectsFromMemoryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyLargeObjectsBytes(benchmark::State& state)
{
    CopyFromUncachedSource(state, BlobFileBytes().size());
}
BENCHMARK(BM_MemcpyLargeObjectsBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteWithWriter(benchmark::State& state)
{
    LiveAssets live;
    size_t size = 0;
    for (auto _ : state)
    {
        std::vector<uint8_t> bytes = live.Write();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(size));
}
BENCHMARK(BM_WriteWithWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
