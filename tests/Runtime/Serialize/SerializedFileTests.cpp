#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/RTTI.h"
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/ResourceImageSource.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace SerializedFileTestsFile
{
using namespace serializetest;

namespace
{
class SerializedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        m_InstalledReader = SerializedFile::GetTolerantObjectReadFunction();
    }
    // The start-up registration installed the engine's reader; tests replace it for a while.
    void TearDown() override { SerializedFile::SetTolerantObjectReadFunction(m_InstalledReader); }

private:
    TolerantObjectReadFunction m_InstalledReader = nullptr;
};

// A writer with three sample objects (path IDs 1, 5, 9).
std::vector<uint8_t> WriteSamples(uint32_t version, bool bigEndian, SerializedFileWriterLayout* layout = nullptr,
                                  const std::function<void(SerializedFileWriter&)>& more = nullptr)
{
    SerializedFileWriter writer(version, bigEndian);
    for (int i = 0; i < 3; ++i)
    {
        SampleObject* object = ProduceTestObject<SampleObject>();
        FillSample(*object, i);
        EXPECT_TRUE(writer.AddObject(1 + 4 * i, *object));
        DestroyTestObject(object);
    }
    if (more)
        more(writer);
    return writer.Write(layout);
}

template <class T>
void Patch(std::vector<uint8_t>& bytes, size_t at, T value, bool bigEndian)
{
    if (bigEndian)
        SwapEndianBytes(value);
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

void PatchBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    Patch(bytes, at, value, true);
}

bool ContainsOnce(const std::string& log, const std::string& message)
{
    const size_t at = log.find(message);
    return at != std::string::npos && log.find(message, at + 1) == std::string::npos;
}

struct TolerantCall
{
    int calls = 0;
    size_t start = 0, size = 0;
    uint32_t flags = 0;
    int resetCallsSeen = -1;
    size_t answer = 0;
    const TypeTree* tree = nullptr;
};
TolerantCall gTolerant;

size_t RecordTolerantRead(Object& object, const TypeTree& tree, CacheReaderBase&, size_t start, size_t size,
                          uint32_t flags)
{
    ++gTolerant.calls;
    gTolerant.start = start;
    gTolerant.size = size;
    gTolerant.flags = flags;
    gTolerant.tree = &tree;
    if (object.GetClassID() == SampleObject::kClassID)
        gTolerant.resetCallsSeen = static_cast<SampleObject&>(object).resetCalls;
    return gTolerant.answer == ~size_t(0) ? size : gTolerant.answer;
}
} // namespace

// Every version the reader knows, in both byte orders: the objects come back whole.
TEST_F(SerializedFileTest, RoundTripsInBothByteOrdersAndEveryVersion)
{
    for (uint32_t version : {2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u})
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(std::to_string(version) + (bigEndian ? " big-endian" : " little-endian"));
            FileIdentifier external;
            external.pathName = "library/some other file";
            external.type = 3;
            external.guid[0] = 0x11223344;
            external.guid[3] = 7;
            const std::vector<uint8_t> bytes = WriteSamples(version, bigEndian, nullptr, [&](SerializedFileWriter& w) {
                w.AddExternal(external);
            });
            MemoryFile memory;
            std::string log = CaptureLog([&] { memory.Open(bytes); });
            ASSERT_EQ(memory.result, 0) << log;
            SerializedFile& file = *memory.file;
            EXPECT_EQ(file.IsSwapped(), bigEndian);
            EXPECT_EQ(file.GetFormatVersion(), version);
            EXPECT_TRUE(file.HasTypeTrees());
            EXPECT_EQ(file.GetHighestID(), 9);
            dynamic_array<int64_t> ids(kMemSerialization);
            file.GetAllFileIDs(ids);
            ASSERT_EQ(ids.size(), 3u);
            EXPECT_EQ(ids[0], 1);
            EXPECT_EQ(ids[2], 9);
            EXPECT_FALSE(file.IsAvailable(2));
            ASSERT_EQ(file.GetExternalRefs().size(), 1u);
            EXPECT_EQ(file.GetExternalRefs()[0].pathName, external.pathName);
            if (version >= 5)
            {
                EXPECT_EQ(file.GetExternalRefs()[0].guid[0], external.guid[0]);
                EXPECT_EQ(file.GetExternalRefs()[0].guid[3], 7u);
                EXPECT_EQ(file.GetExternalRefs()[0].type, 3);
            }
            for (int i = 0; i < 3; ++i)
            {
                const int64_t pathID = 1 + 4 * i;
                EXPECT_EQ(file.GetClassID(pathID), SampleObject::kClassID);
                ASSERT_NE(file.GetTypeTree(pathID), nullptr);
                SampleObject* read = ProduceTestObject<SampleObject>();
                SampleObject* expected = ProduceTestObject<SampleObject>();
                FillSample(*expected, i);
                const TypeTree* stored = nullptr;
                bool changed = true;
                bool complete = false;
                log = CaptureLog([&] {
                    complete = file.ReadObject(pathID, ObjectCreationMode::FromNonMainThread, true, &stored, &changed,
                                               *read);
                });
                EXPECT_TRUE(complete) << log;
                EXPECT_TRUE(log.empty()) << log;
                EXPECT_FALSE(changed);
                EXPECT_EQ(stored, file.GetTypeTree(pathID));
                EXPECT_TRUE(read->IsPersistent());
                EXPECT_EQ(read->number, expected->number);
                EXPECT_EQ(read->name, expected->name);
                ASSERT_EQ(read->values.size(), expected->values.size());
                for (size_t v = 0; v < read->values.size(); ++v)
                    EXPECT_EQ(read->values[v], expected->values[v]);
                EXPECT_EQ(read->flag, expected->flag);
                EXPECT_EQ(read->wide, expected->wide);
                EXPECT_EQ(read->ratio, expected->ratio);
                EXPECT_EQ(read->resetCalls, 0);
                EXPECT_EQ(read->GetHideFlags(), 0);
                DestroyTestObject(read);
                DestroyTestObject(expected);
            }
        }
}

TEST_F(SerializedFileTest, BigEndianTwinHoldsTheSameTablesWithPathIDsHighWordFirst)
{
    SerializedFileWriterLayout little, big;
    const std::vector<uint8_t> a = WriteSamples(15, false, &little, [](SerializedFileWriter& w) {
        w.AddObjectData(0x0000000500000003ll, SampleObject::kClassID, SampleObject::kClassID, nullptr, 0);
    });
    const std::vector<uint8_t> b = WriteSamples(15, true, &big, [](SerializedFileWriter& w) {
        w.AddObjectData(0x0000000500000003ll, SampleObject::kClassID, SampleObject::kClassID, nullptr, 0);
    });
    ASSERT_EQ(a.size(), b.size());
    const size_t entry = big.objectEntryOffsets.back();
    EXPECT_EQ(b[entry + 3], 5) << "high word first";
    EXPECT_EQ(b[entry + 7], 3);
    EXPECT_EQ(a[entry], 3);
    EXPECT_EQ(a[entry + 4], 5);
    MemoryFile first, second;
    ASSERT_EQ(first.Open(a), 0);
    ASSERT_EQ(second.Open(b), 0);
    ASSERT_EQ(first.file->GetObjects().size(), second.file->GetObjects().size());
    for (size_t i = 0; i < first.file->GetObjects().size(); ++i)
    {
        const SerializedFile::ObjectInfo& x = first.file->GetObjects()[i];
        const SerializedFile::ObjectInfo& y = second.file->GetObjects()[i];
        EXPECT_EQ(x.pathID, y.pathID);
        EXPECT_EQ(x.byteStart, y.byteStart);
        EXPECT_EQ(x.byteSize, y.byteSize);
        EXPECT_EQ(x.classID, y.classID);
    }
    EXPECT_EQ(second.file->GetHighestID(), 0x0000000500000003ll);
}

TEST_F(SerializedFileTest, PathIDsArePaddedFromVersion14AndTypeCountIsNot)
{
    // Engine version texts of every length modulo 4 move the object table around.
    for (const char* text : {"a\n2", "ab\n2", "abc\n2", "abcd\n2"})
        for (uint32_t version : {13u, 14u, 15u})
        {
            SCOPED_TRACE(std::string(text) + " v" + std::to_string(version));
            SerializedFileWriterLayout layout;
            const std::vector<uint8_t> bytes = WriteSamples(version, false, &layout, [&](SerializedFileWriter& w) {
                w.SetEngineVersion(text);
            });
            EXPECT_EQ(layout.typeCountOffset, layout.metadataStart + std::strlen(text) + 1 + 4 + 1);
            for (size_t entry : layout.objectEntryOffsets)
            {
                if (version >= 14)
                {
                    EXPECT_EQ((entry - layout.metadataStart) % 4, 0u);
                }
            }
            MemoryFile memory;
            ASSERT_EQ(memory.Open(bytes), 0);
            EXPECT_EQ(memory.file->GetHighestID(), 9);
            EXPECT_EQ(memory.file->GetEngineVersion(), text);
        }
}

TEST_F(SerializedFileTest, HeaderFaultsFailTheOpening)
{
    const std::vector<uint8_t> valid = WriteSamples(15, false);
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"fewer than 20 bytes", [](std::vector<uint8_t>& b) { b.resize(19); }, -1},
        {"metadata size of all ones", [](std::vector<uint8_t>& b) { PatchBigEndian32(b, 0, 0xFFFFFFFFu); }, -1},
        {"format version 1", [](std::vector<uint8_t>& b) { PatchBigEndian32(b, 8, 1); }, -1},
        {"format version 16", [](std::vector<uint8_t>& b) {
             PatchBigEndian32(b, 8, 16);
             std::fill(b.begin() + 20, b.end(), 0xFF); // no metadata is read
         }, 1},
        {"file size beyond the data", [](std::vector<uint8_t>& b) { PatchBigEndian32(b, 4, uint32_t(b.size() + 1)); }, -1},
        {"data offset beyond the file", [](std::vector<uint8_t>& b) { PatchBigEndian32(b, 12, uint32_t(b.size() + 1)); }, -1},
        {"byte order 2", [](std::vector<uint8_t>& b) { b[16] = 2; }, -1},
        {"file cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = valid;
        c.damage(bytes);
        MemoryFile memory;
        CaptureLog([&] { memory.Open(bytes); });
        EXPECT_EQ(memory.result, c.result);
    }
    // A null reader is a failure, never an opened file.
    SerializedFile* file = CreateSerializedFile();
    EXPECT_EQ(file->Open(nullptr, nullptr, 0), -1);
    file->Release();
}

TEST_F(SerializedFileTest, EveryTruncationOfAFileIsRefused)
{
    for (uint32_t version : {8u, 15u})
    {
        const std::vector<uint8_t> valid = WriteSamples(version, false);
        for (size_t length = 0; length < valid.size(); length += 7)
        {
            std::vector<uint8_t> bytes(valid.begin(), valid.begin() + length);
            MemoryFile memory;
            CaptureLog([&] { memory.Open(bytes); });
            EXPECT_EQ(memory.result, -1) << version << " " << length;
        }
    }
}

// Stored counts and sizes that the data cannot hold are refused before anything is allocated.
TEST_F(SerializedFileTest, AbsurdCountsAndSizesAreRefusedWithAMessage)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileWriterLayout layout;
        const std::vector<uint8_t> valid = WriteSamples(15, bigEndian, &layout, [](SerializedFileWriter& w) {
            w.AddScriptReference(0, 5);
            FileIdentifier file;
            file.pathName = "x";
            w.AddExternal(file);
        });
        struct Case
        {
            const char* name;
            size_t at;
            int32_t value;
            const char* what;
        };
        const std::vector<Case> cases = {
            {"type count", layout.typeCountOffset, 0x7FFFFFFF, "type count 2147483647"},
            {"negative type count", layout.typeCountOffset, -3, "type count -3"},
            {"type tree nodes", layout.firstTypeTreeOffset, 0x10000000, "type tree node count 268435456"},
            {"object count", layout.objectCountOffset, 0x40000000, "object count 1073741824"},
            {"script references", layout.scriptCountOffset, 1000000, "script reference count 1000000"},
            {"external files", layout.externalCountOffset, 0x7FFFFFF0, "external file count 2147483632"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " big-endian" : ""));
            std::vector<uint8_t> bytes = valid;
            Patch(bytes, c.at, c.value, bigEndian);
            MemoryFile memory;
            const std::string log = CaptureLog([&] { memory.Open(bytes); });
            EXPECT_EQ(memory.result, -1);
            const std::string message = std::string("The serialized file 'MemoryStream' is corrupted: its ") + c.what +
                                        " does not fit the ";
            EXPECT_TRUE(ContainsOnce(log, message)) << log;
            EXPECT_NE(log.find("bytes that hold it. The file is not loaded."), std::string::npos) << log;
        }
    }
    // The metadata size itself, in both layouts.
    for (uint32_t version : {8u, 15u})
    {
        std::vector<uint8_t> bytes = WriteSamples(version, false);
        PatchBigEndian32(bytes, 0, 0x7FFFFFF0u);
        MemoryFile memory;
        const std::string log = CaptureLog([&] { memory.Open(bytes); });
        EXPECT_EQ(memory.result, -1);
        EXPECT_NE(log.find("The serialized file 'MemoryStream' is corrupted: its metadata size 2147483632 does not fit"),
                  std::string::npos)
            << log;
    }
}

TEST_F(SerializedFileTest, ObjectRangesMustLieInsideTheFile)
{
    SerializedFileWriterLayout layout;
    const std::vector<uint8_t> valid = WriteSamples(15, false, &layout);
    const size_t last = layout.objectEntryOffsets.back();
    uint32_t start, size;
    std::memcpy(&start, valid.data() + last + 8, 4);
    std::memcpy(&size, valid.data() + last + 12, 4);
    const uint32_t limit = uint32_t(valid.size());
    const uint32_t toLimit = limit - uint32_t(layout.dataOffset) - start;
    struct Case
    {
        uint32_t size;
        int32_t result;
    };
    for (const Case& c : std::vector<Case>{{size, 0}, {toLimit, 0}, {toLimit + 1, -1}, {0xFFFFFFFFu, -1}})
    {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> bytes = valid;
        Patch(bytes, last + 12, c.size, false);
        MemoryFile memory;
        CaptureLog([&] { memory.Open(bytes); });
        EXPECT_EQ(memory.result, c.result);
    }
    // Path IDs out of order cannot be looked up: refused.
    std::vector<uint8_t> unsorted = valid;
    Patch(unsorted, layout.objectEntryOffsets[0], int64_t(100), false);
    MemoryFile memory;
    EXPECT_EQ(memory.Open(unsorted), -1);
}

TEST_F(SerializedFileTest, BuildTargetGate)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> bytes = WriteSamples(15, bigEndian, nullptr, [](SerializedFileWriter& w) {
            w.SetTargetPlatform(5);
        });
        MemoryFile memory;
        const std::string log = CaptureLog([&] { memory.Open(bytes); });
        EXPECT_EQ(memory.result, -1);
        EXPECT_TRUE(ContainsOnce(
            log, "The file can not be loaded because it was created for another build target that is not compatible "
                 "with this platform.\nPlease make sure to build AssetBundles using the build target platform that it "
                 "is used by.\nFile's Build target is: 5\n"))
            << log;
        EXPECT_EQ(memory.file->GetTargetPlatform(), 5);
    }
}

TEST_F(SerializedFileTest, EngineVersionGateForFilesWithoutTypeTrees)
{
    struct Case
    {
        const char* text;
        bool withObjects;
        uint32_t options;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"5.1.0p1", true, 0, 0},
        {"5.1.0p2", true, 0, -1},
        {"5.1.0p2", false, 0, 0},
        {"4.6.1f1\n2", true, 0, 0},
        {"\n2", true, 0, 0},
        {"5.1.0p1\n3", true, 0, -1},
        {"5.1.0p1\n22", true, 0, -1},
        {"5.1.0p2", true, kSerializedFileIsBuiltinResources, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.withObjects ? " with objects" : " empty"));
        SerializedFileWriter writer(15, false);
        writer.SetTypeTreesEnabled(false);
        writer.SetEngineVersion(c.text);
        SampleObject* object = ProduceTestObject<SampleObject>();
        FillSample(*object, 2);
        if (c.withObjects)
            writer.AddObject(3, *object);
        MemoryFile memory;
        const std::string log = CaptureLog([&] { memory.Open(writer.Write(), c.options); });
        EXPECT_EQ(memory.result, c.result);
        const std::string message = std::string("Invalid serialized file version. File: \"MemoryStream\". Expected "
                                                "version: 5.1.0p1. Actual version: ") +
                                    c.text + ".";
        EXPECT_EQ(ContainsOnce(log, message), c.result != 0) << log;
        if (c.result == 0 && c.withObjects)
        {
            // Without type trees the plain stream read is used.
            SampleObject* read = ProduceTestObject<SampleObject>();
            bool changed = true;
            EXPECT_TRUE(memory.file->ReadObject(3, ObjectCreationMode::FromNonMainThread, false, nullptr, &changed, *read));
            EXPECT_FALSE(changed);
            EXPECT_EQ(read->name, object->name);
            EXPECT_EQ(read->GetHideFlags(), c.options ? 0x3F : 0);
            DestroyTestObject(read);
        }
        DestroyTestObject(object);
    }
}

TEST_F(SerializedFileTest, ClassIDFixUp)
{
    struct Case
    {
        int16_t stored;
        int expected;
    };
    SerializedFileWriter writer(15, false);
    const std::vector<Case> substitutes = {{241, 240}, {243, 273}, {245, 272}, {1012, 1011}, {240, 240}, {28, 28}};
    int64_t pathID = 1;
    for (const Case& c : substitutes)
        writer.AddObjectData(pathID++, c.stored, c.stored, nullptr, 0);
    // Script components whose script is the default resources' script 12000.
    FileIdentifier byGuid;
    byGuid.pathName = "elsewhere";
    byGuid.guid[2] = 14;
    FileIdentifier byPath;
    byPath.pathName = "library/orvex default resources";
    FileIdentifier otherCase;
    otherCase.pathName = "Library/orvex default resources";
    writer.AddExternal(byGuid);
    writer.AddExternal(byPath);
    writer.AddExternal(otherCase);
    writer.AddScriptReference(1, 12000);
    writer.AddScriptReference(2, 12000);
    writer.AddScriptReference(3, 12000);
    writer.AddScriptReference(2, 12001);
    writer.AddScriptReference(0, 12000);
    const std::vector<std::pair<int16_t, int>> scripts = {{0, 218}, {1, 218}, {2, 114}, {3, 114}, {4, 114}, {-1, 114}};
    for (const auto& s : scripts)
        writer.AddObjectData(pathID++, -1, 114, nullptr, 0, s.first);
    MemoryFile memory;
    ASSERT_EQ(memory.Open(writer.Write()), 0);
    pathID = 1;
    for (const Case& c : substitutes)
        EXPECT_EQ(memory.file->GetClassID(pathID++), c.expected) << c.stored;
    for (const auto& s : scripts)
    {
        SCOPED_TRACE(s.first);
        int classID = 0;
        LocalObjectReference script;
        MemoryLabel label = kMemDefault;
        ASSERT_TRUE(memory.file->GetProduceData(pathID++, classID, script, label));
        EXPECT_EQ(classID, s.second);
        EXPECT_EQ(label, kMemBaseObject);
        if (s.second == 218 || s.first == -1)
        {
            EXPECT_EQ(script.localSerializedFileIndex, -1);
            EXPECT_EQ(script.localIdentifierInFile, 0);
        }
        else
        {
            EXPECT_EQ(script.localSerializedFileIndex, memory.file->GetScriptReferences()[size_t(s.first)].localSerializedFileIndex);
        }
    }
    int classID;
    LocalObjectReference script;
    MemoryLabel label;
    EXPECT_FALSE(memory.file->GetProduceData(999, classID, script, label));
    // Only objects whose class can be produced are listed (what other tests of this
    // process registered counts too).
    dynamic_array<int64_t> ids(kMemSerialization);
    memory.file->GetAllFileIDs(ids);
    size_t produceable = 0;
    for (int64_t id = 1; id < pathID; ++id)
    {
        const RTTI* rtti = Object::ClassIDToRTTI(memory.file->GetClassID(id));
        if (rtti != nullptr && rtti->factory != nullptr && !rtti->isAbstract)
            ++produceable;
    }
    EXPECT_EQ(ids.size(), produceable);
}

TEST_F(SerializedFileTest, FileInsideAContainerAtAnyOffset)
{
    const std::vector<uint8_t> inner = WriteSamples(15, false);
    for (size_t offset : {0u, 1u, 13u, 64u})
    {
        SCOPED_TRACE(offset);
        std::vector<uint8_t> container(offset, 0xAB);
        container.insert(container.end(), inner.begin(), inner.end());
        container.insert(container.end(), 40, 0xCD);
        MemoryFile memory;
        ASSERT_EQ(memory.Open(container, 0, offset, offset + inner.size()), 0);
        SampleObject* read = ProduceTestObject<SampleObject>();
        SampleObject* expected = ProduceTestObject<SampleObject>();
        FillSample(*expected, 2);
        EXPECT_TRUE(memory.file->ReadObject(9, ObjectCreationMode::Default, false, nullptr, nullptr, *read));
        EXPECT_EQ(read->name, expected->name);
        EXPECT_EQ(read->wide, expected->wide);
        EXPECT_EQ(read->ratio, expected->ratio);
        DestroyTestObject(read);
        DestroyTestObject(expected);
        // A readable end short of the file, or beyond the data, fails.
        MemoryFile shorter;
        EXPECT_EQ(shorter.Open(container, 0, offset, offset + inner.size() - 1), -1);
        MemoryFile beyond;
        EXPECT_EQ(beyond.Open(container, 0, offset, container.size() + 1), -1);
    }
}

namespace
{
int gImagesDeleted = 0;
class CountedImage : public ResourceImageSource
{
public:
    explicit CountedImage(std::string bytes) : m_Bytes(std::move(bytes)) {}
    ~CountedImage() override { ++gImagesDeleted; }
    const uint8_t* GetResourceImageData() const override { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    size_t GetResourceImageSize() const override { return m_Bytes.size(); }

private:
    std::string m_Bytes;
};
} // namespace

TEST_F(SerializedFileTest, NativeReadsTakePayloadsFromTheFilesResourceImages)
{
    ImagePayloadObject* source = ProduceTestObject<ImagePayloadObject>();
    source->offset = 6;
    source->size = 5;
    SerializedFileWriter writer(15, false);
    writer.AddObject(1, *source);
    source->offset = 20;
    writer.AddObject(2, *source);
    DestroyTestObject(source);
    gImagesDeleted = 0;
    {
        ResourceImageSource* images[3] = {nullptr, ORVEX_NEW(CountedImage, kMemResource)("unused"),
                                          ORVEX_NEW(CountedImage, kMemResource)("hello world")};
        MemoryFile memory;
        ASSERT_EQ(memory.Open(writer.Write(), 0, 0, ~size_t(0), images), 0);
        EXPECT_EQ(memory.file->GetResourceImage(2), images[2]);
        ImagePayloadObject* read = ProduceTestObject<ImagePayloadObject>();
        EXPECT_TRUE(memory.file->ReadObject(1, ObjectCreationMode::Default, false, nullptr, nullptr, *read));
        EXPECT_EQ(read->payload, "world");
        std::string log = CaptureLog([&] {
            EXPECT_TRUE(memory.file->ReadObject(2, ObjectCreationMode::Default, false, nullptr, nullptr, *read));
        });
        EXPECT_EQ(read->payload, "none");
        EXPECT_NE(log.find("Resource image for 'MemoryStream' couldn't be loaded!"), std::string::npos) << log;
        DestroyTestObject(read);
        EXPECT_EQ(gImagesDeleted, 0);
    }
    // The file owned its images.
    EXPECT_EQ(gImagesDeleted, 2);
}

TEST_F(SerializedFileTest, ScriptExtractionInVersion10)
{
    // A script component's tree: two fixed fields (one aligned) before m_Script.
    auto makeTree = [](bool variableFirst) {
        TypeTree tree(kMemTypeTree);
        tree.SetNames(0, "MonoBehaviour", "Base");
        const size_t a = tree.AddChildNode(0);
        tree.SetNames(a, variableFirst ? "string" : "UInt8", "m_Enabled");
        tree.Nodes()[a].m_ByteSize = variableFirst ? -1 : 1;
        tree.Nodes()[a].m_MetaFlag = kAlignBytesFlag;
        const size_t b = tree.AddChildNode(0);
        tree.SetNames(b, "int", "m_Count");
        tree.Nodes()[b].m_ByteSize = 4;
        const size_t s = tree.AddChildNode(0);
        tree.SetNames(s, "PPtr<MonoScript>", "m_Script");
        tree.Nodes()[s].m_ByteSize = 12;
        return tree;
    };
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        SerializedFileWriter writer(10, bigEndian);
        const TypeTree tree = makeTree(false);
        writer.AddType(-7, &tree);
        writer.AddType(-8, &tree);
        auto data = [&](int32_t fileIndex, int32_t localID) {
            std::vector<uint8_t> bytes(4 + 4 + 12, 0);
            bytes[0] = 1;
            if (bigEndian)
            {
                SwapEndianBytes(fileIndex);
                SwapEndianBytes(localID);
            }
            std::memcpy(bytes.data() + 8, &fileIndex, 4);
            std::memcpy(bytes.data() + 12, &localID, 4);
            return bytes;
        };
        const std::vector<uint8_t> first = data(1, 77), second = data(1, 78);
        writer.AddObjectData(2, -7, 114, first.data(), first.size());
        writer.AddObjectData(4, -8, 114, second.data(), second.size());
        writer.AddObjectData(6, -7, 114, first.data(), first.size());
        FileIdentifier external;
        external.pathName = "scripts";
        writer.AddExternal(external);
        MemoryFile memory;
        ASSERT_EQ(memory.Open(writer.Write()), 0);
        ASSERT_EQ(memory.file->GetScriptReferences().size(), 2u);
        EXPECT_EQ(memory.file->GetScriptReferences()[0].localSerializedFileIndex, 1);
        EXPECT_EQ(memory.file->GetScriptReferences()[0].localIdentifierInFile, 77);
        EXPECT_EQ(memory.file->GetScriptReferences()[1].localIdentifierInFile, 78);
        EXPECT_EQ(memory.file->GetObjects()[2].scriptTypeIndex, 0);
        EXPECT_EQ(memory.file->GetObjects()[1].scriptTypeIndex, 1);
    }
    struct Failure
    {
        const char* name;
        bool variableFirst;
        size_t dataSize;
        bool withTree;
    };
    for (const Failure& f : std::vector<Failure>{{"variable field first", true, 20, true},
                                                 {"reference past the object", false, 12, true},
                                                 {"no type tree", false, 20, false}})
    {
        SCOPED_TRACE(f.name);
        SerializedFileWriter writer(10, false);
        const TypeTree tree = makeTree(f.variableFirst);
        if (f.withTree)
            writer.AddType(-7, &tree);
        else
        {
            const TypeTree other = makeTree(false);
            writer.AddType(-9, &other);
        }
        const std::vector<uint8_t> bytes(f.dataSize, 0);
        writer.AddObjectData(2, -7, 114, bytes.data(), bytes.size());
        MemoryFile memory;
        const std::string log = CaptureLog([&] { memory.Open(writer.Write()); });
        EXPECT_EQ(memory.result, -1);
        EXPECT_TRUE(ContainsOnce(log, "Script extraction failure")) << log;
    }
}

TEST_F(SerializedFileTest, LayoutMismatchReports)
{
    SampleObject* source = ProduceTestObject<SampleObject>();
    FillSample(*source, 1);
    SerializedFileWriter probe(15, false);
    probe.SetTypeTreesEnabled(false);
    probe.AddObject(1, *source);
    SerializedFileWriterLayout layout;
    const std::vector<uint8_t> plain = probe.Write(&layout);
    const size_t size = plain.size() - layout.objectDataOffsets[0];
    std::vector<uint8_t> data(plain.begin() + layout.objectDataOffsets[0], plain.end());
    data.resize(size + 8, 0);

    struct Case
    {
        const char* name;
        int16_t classID;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"builtin class", SampleObject::kClassID,
         "Mismatched serialization in the builtin class 'SerializeSampleObject'. (Read " + std::to_string(size) +
             " bytes but expected " + std::to_string(size + 8) + " bytes)"},
        {"script", 114,
         "A script behaviour has a different serialization layout when loading. (Read " + std::to_string(size) +
             " bytes but expected " + std::to_string(size + 8) +
             " bytes)\nDid you #ifdef ORVEX_EDITOR a section of your serialized properties in any of your scripts?"},
    };
    for (bool bigEndian : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " big-endian" : ""));
            SerializedFileWriter writer(15, bigEndian);
            writer.SetTypeTreesEnabled(false);
            std::vector<uint8_t> stored = data;
            if (bigEndian)
            {
                TypeTree tree(kMemTypeTree);
                GenerateTypeTree(*source, tree, 0);
                ASSERT_TRUE(SwapStoredDataByteOrder(tree, stored.data(), size));
            }
            writer.AddObjectData(1, SampleObject::kClassID, c.classID, stored.data(), stored.size());
            MemoryFile memory;
            ASSERT_EQ(memory.Open(writer.Write()), 0);
            SampleObject* read = ProduceTestObject<SampleObject>();
            bool complete = true;
            const std::string log = CaptureLog([&] {
                complete = memory.file->ReadObject(1, ObjectCreationMode::FromNonMainThread, false, nullptr, nullptr, *read);
            });
            EXPECT_FALSE(complete);
            EXPECT_TRUE(ContainsOnce(log, c.message)) << log;
            // The object keeps what was read.
            EXPECT_EQ(read->name, source->name);
            DestroyTestObject(read);
        }
    DestroyTestObject(source);
}

// Data that ends before the object's fields do: reported, zeros past the end, not complete.
TEST_F(SerializedFileTest, ShortObjectDataIsReportedNeverTakenForData)
{
    SerializedFileWriter writer(15, false);
    writer.SetTypeTreesEnabled(false);
    // m_Number, then a string count of 1000 with 3 bytes behind it.
    const std::vector<uint8_t> bytes = {7, 0, 0, 0, 0xE8, 0x03, 0, 0, 'a', 'b', 'c'};
    writer.AddObjectData(1, SampleObject::kClassID, SampleObject::kClassID, bytes.data(), bytes.size());
    writer.AddObjectData(2, SampleObject::kClassID, SampleObject::kClassID, bytes.data(), 6);
    MemoryFile memory;
    ASSERT_EQ(memory.Open(writer.Write()), 0);
    struct Case
    {
        int64_t pathID;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {1, "Serialized array count 1000 does not fit the 3 bytes left to read; the data is corrupted."},
             {2, "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]"}})
    {
        SCOPED_TRACE(c.pathID);
        SampleObject* read = ProduceTestObject<SampleObject>();
        read->wide = 99;
        bool complete = true;
        const std::string log = CaptureLog([&] {
            complete = memory.file->ReadObject(c.pathID, ObjectCreationMode::Default, false, nullptr, nullptr, *read);
        });
        EXPECT_FALSE(complete);
        EXPECT_TRUE(ContainsOnce(log, c.message)) << log;
        EXPECT_EQ(read->number, 7);
        EXPECT_EQ(read->name, "");
        EXPECT_EQ(read->wide, 0);
        DestroyTestObject(read);
    }
}

TEST_F(SerializedFileTest, DifferingStoredLayoutsGoToTheTolerantReader)
{
    WiderObject* wider = ProduceTestObject<WiderObject>();
    wider->number = 5;
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        SerializedFileWriter writer(15, bigEndian);
        // Stored under the sample's type: its stored tree differs from the running one.
        writer.AddObject(3, *wider, 0, SampleObject::kClassID);
        // A script type (type ID unlike the class ID) with a stored tree is never compared.
        SampleObject* sample = ProduceTestObject<SampleObject>();
        writer.AddObject(4, *sample, 0, -12);
        DestroyTestObject(sample);
        SerializedFileWriterLayout layout;
        const std::vector<uint8_t> bytes = writer.Write(&layout);
        MemoryFile memory;
        ASSERT_EQ(memory.Open(bytes), 0);

        SampleObject* read = ProduceTestObject<SampleObject>();
        bool changed = false;
        // Without a tolerant reader the object cannot be read.
        SerializedFile::SetTolerantObjectReadFunction(nullptr);
        std::string log = CaptureLog([&] {
            EXPECT_FALSE(memory.file->ReadObject(3, ObjectCreationMode::Default, false, nullptr, &changed, *read));
        });
        EXPECT_NE(log.find("Can not read an object of class 'SerializeWiderObject' from 'MemoryStream': its stored "
                           "layout differs and no layout-tolerant reader is installed."),
                  std::string::npos)
            << log;
        EXPECT_TRUE(changed);

        SerializedFile::SetTolerantObjectReadFunction(&RecordTolerantRead);
        struct Case
        {
            int64_t pathID;
            ObjectCreationMode mode;
            size_t answer;
            bool complete;
        };
        for (const Case& c : std::vector<Case>{{3, ObjectCreationMode::FromNonMainThread, 4, true},
                                               {3, ObjectCreationMode::Default, ~size_t(0), true},
                                               {4, ObjectCreationMode::Default, 100000, false}})
        {
            gTolerant = TolerantCall();
            gTolerant.answer = c.answer;
            const int resetsBefore = read->resetCalls;
            const TypeTree* stored = nullptr;
            changed = false;
            bool complete = !c.complete;
            log = CaptureLog([&] {
                complete = memory.file->ReadObject(c.pathID, c.mode, false, &stored, &changed, *read);
            });
            EXPECT_EQ(complete, c.complete) << log;
            EXPECT_TRUE(changed);
            EXPECT_EQ(gTolerant.calls, 1);
            EXPECT_EQ(gTolerant.resetCallsSeen, resetsBefore + 1) << "reset before the tolerant read";
            EXPECT_EQ(gTolerant.tree, memory.file->GetTypeTree(c.pathID));
            EXPECT_EQ(stored, gTolerant.tree);
            const size_t index = c.pathID == 3 ? 0 : 1;
            EXPECT_EQ(gTolerant.start, layout.objectDataOffsets[index]);
            EXPECT_EQ(gTolerant.size, memory.file->GetObjects()[index].byteSize);
            uint32_t flags = 0x1 | 0x100;
            if (bigEndian)
                flags |= 0x200;
            if (c.mode == ObjectCreationMode::FromNonMainThread)
                flags |= 0x800000;
            EXPECT_EQ(gTolerant.flags, flags);
            EXPECT_EQ(log.find("Mismatched serialization") != std::string::npos, !c.complete) << log;
        }
        DestroyTestObject(read);
        SerializedFile::SetTolerantObjectReadFunction(nullptr);
    }
    DestroyTestObject(wider);
}

TEST_F(SerializedFileTest, LaterReadsOfAnEqualLayoutUseTheStreamRead)
{
    SerializedFile::SetTolerantObjectReadFunction(&RecordTolerantRead);
    gTolerant = TolerantCall();
    MemoryFile memory;
    ASSERT_EQ(memory.Open(WriteSamples(15, true)), 0);
    for (int64_t pathID : {1, 5, 9, 5})
    {
        SampleObject* read = ProduceTestObject<SampleObject>();
        EXPECT_TRUE(memory.file->ReadObject(pathID, ObjectCreationMode::Default, false, nullptr, nullptr, *read));
        DestroyTestObject(read);
    }
    EXPECT_EQ(gTolerant.calls, 0);
    EXPECT_EQ(memory.file->GetTypes().at(SampleObject::kClassID).comparison, 0);
    // A missing object: nothing happens.
    SampleObject* read = ProduceTestObject<SampleObject>();
    bool changed = true;
    EXPECT_FALSE(memory.file->ReadObject(2, ObjectCreationMode::Default, true, nullptr, &changed, *read));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(read->IsPersistent());
    DestroyTestObject(read);
}

TEST_F(SerializedFileTest, ReferenceCounting)
{
    MemoryFile memory;
    ASSERT_EQ(memory.Open(WriteSamples(15, false)), 0);
    memory.file->Retain();
    memory.file->Release();
    EXPECT_TRUE(memory.file->IsAvailable(5));
}
} // namespace SerializedFileTestsFile
