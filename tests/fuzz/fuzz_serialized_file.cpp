// Arbitrary bytes as a serialized file in memory: open it, walk the object table and read
// every object's bytes, both raw and into engine objects through the read passes (a
// transform among them, whose differing stored layouts take the layout-tolerant read).
// Invariants: opening answers 0, 1 or -1; an opened file's object table is sorted by path
// ID with every byte range inside the readable data; reads never leave their range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/CachedBlockReader.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/TestSupport/SerializeTestObjects.h"

using namespace serializetest;

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void ReadEveryObject(SerializedFile& file, size_t length)
{
    const dynamic_array<SerializedFile::ObjectInfo>& objects = file.GetObjects();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const SerializedFile::ObjectInfo& info = objects[i];
        Check(i == 0 || objects[i - 1].pathID < info.pathID, "object table sorted");
        Check(uint64_t(info.byteStart) + info.byteSize <= length, "object inside the data");
        Check(file.IsAvailable(info.pathID), "listed objects are available");
        int classID = 0;
        LocalObjectReference script;
        MemoryLabel label;
        Check(file.GetProduceData(info.pathID, classID, script, label), "produce data of a listed object");
        file.GetTypeTree(info.pathID);

        // The raw bytes through a cursor over exactly the object's range.
        std::vector<uint8_t> raw(info.byteSize < 65536 ? info.byteSize : 65536);
        CachedBlockReader reader;
        reader.InitRead(*file.GetReader(), info.byteStart, info.byteSize);
        reader.ReadDirect(raw.data(), raw.size());
        Check(!reader.IsOutOfBounds(), "an object's own bytes are readable");
        reader.EndReading();

        SampleObject* object = ProduceTestObject<SampleObject>();
        const TypeTree* stored = nullptr;
        bool changed = false;
        file.ReadObject(info.pathID, i % 2 ? ObjectCreationMode::FromNonMainThread : ObjectCreationMode::Default,
                        false, &stored, &changed, *object);
        DestroyTestObject(object);

        // An engine class with every pass: a stored tree unlike its own goes through the
        // layout-tolerant read that start-up installed.
        Transform* transform = ProduceTestObject<Transform>();
        file.ReadObject(info.pathID, ObjectCreationMode::Default, false, &stored, &changed, *transform);
        DestroyTestObject(transform);
    }
    dynamic_array<int64_t> ids(kMemSerialization);
    file.GetAllFileIDs(ids);
    Check(ids.size() <= objects.size(), "no more file IDs than objects");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool initialised = [] {
        RegisterSerializeTestClasses();
        return true;
    }();
    (void)initialised;

    std::vector<uint8_t> bytes(data, data + size);
    MemoryFile memory;
    const int32_t result = memory.Open(bytes);
    Check(result == 0 || result == 1 || result == -1, "open answers 0, 1 or -1");
    if (result == 0)
        ReadEveryObject(*memory.file, size);
    return 0;
}
