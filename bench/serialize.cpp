// A serialized file of 10,000 small assets (a name, a number, eight floats and a reference
// to the next asset): loaded from a "mem:" file through the persistent manager, beside a
// memcpy of the same bytes, and written with the serialized-file writer.
#include <benchmark/benchmark.h>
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
// A class ID no row of the class table uses.
constexpr int kBenchAssetClassID = 298;
// References are written as file references, as in player data.
constexpr uint32_t kFileFlags = 0x1;
const char kMemoryPath[] = "mem:/serialize_bench.assets";

class BenchAsset : public NamedObject
{
public:
    static constexpr int kClassID = kBenchAssetClassID;
    explicit BenchAsset(MemoryLabel label) : NamedObject(label), m_Values(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        NamedObject::Transfer(transfer);
        transfer.Transfer(m_Number, "m_Number");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Next, "m_Next");
    }
    void VirtualRedirectTransfer(StreamWriteTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(StreamReadTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer) override { Transfer(transfer); }
    void VirtualRedirectTransfer(TypeTreeBuildTransfer& transfer) override
    {
        transfer.BeginTransfer("Base", "BenchAsset", this, 0);
        Transfer(transfer);
        transfer.EndTransfer();
    }
    using Object::VirtualRedirectTransfer;

    int32_t m_Number = 0;
    dynamic_array<float> m_Values;
    PPtr<Object> m_Next;
};


void RegisterBenchClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Object::RegisterClass(kBenchAssetClassID, ClassID(NamedObject), "BenchAsset", sizeof(BenchAsset),
                          &ConstructObject<BenchAsset>, false);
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

void BM_LoadFromMemoryFile(benchmark::State& state)
{
    RegisterBenchClass();
    std::vector<uint8_t> bytes = FileBytes();
    FileSystem& fileSystem = GetFileSystem();
    fileSystem.MountMemoryFileSystem();
    fileSystem.Memory()->CreateSingleBlockFile(kMemoryPath, bytes.data(), bytes.size(), false);

    for (auto _ : state)
    {
        state.PauseTiming();
        CreatePersistentManager();
        state.ResumeTiming();

        dynamic_array<InstanceID> loaded(kMemSerialization);
        PersistentManager& manager = *GetPersistentManager();
        manager.LoadFileObjects(kMemoryPath, nullptr, &loaded, -1, false);
        manager.FinishPendingLoads();

        state.PauseTiming();
        if (loaded.size() != size_t(kObjectCount))
            state.SkipWithError("not every object was loaded");
        else
        {
            // The last asset read whole, its predecessor's reference resolved to it.
            const BenchAsset* last = dynamic_cast<BenchAsset*>(Object::IDToPointer(loaded[kObjectCount - 1]));
            const BenchAsset* previous = dynamic_cast<BenchAsset*>(Object::IDToPointer(loaded[kObjectCount - 2]));
            if (last == nullptr || previous == nullptr || last->m_Number != kObjectCount - 1 ||
                last->m_Values.size() != 8 || previous->m_Next.GetInstanceID() != last->GetInstanceID())
                state.SkipWithError("the loaded objects differ from the written ones");
        }
        for (InstanceID id : loaded)
            DestroySingleObject(Object::IDToPointer(id));
        DestroyPersistentManager();
        state.ResumeTiming();
    }
    fileSystem.Delete(kMemoryPath, false);
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}
// The file is read by the asynchronous reader's thread: rates are per wall-clock second.
BENCHMARK(BM_LoadFromMemoryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpySameBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = FileBytes();
    std::vector<uint8_t> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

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
