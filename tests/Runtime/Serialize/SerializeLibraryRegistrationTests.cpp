// This suite links the serialization library and the core below it: their registration
// gives their classes, the transfer functions of every pass, the tolerant read's tables
// and the serialized file's reader of differing layouts.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantObjectRead.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/StoredLayoutChange.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/LibraryRegistrationChecks.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/TestSupport/TestTempFolder.h"

TEST(SerializeLibraryRegistration, GivesTheClassesTransfersAndReadersAndAgainChangesNothing)
{
    const std::string log = CaptureLog([] {
        RegisterSerializeLibrary();
        Object::InitializeAllClasses();
    });
    EXPECT_EQ("", log);
    ExpectLibraryClassesRegistered({ClassLibrary::Core, ClassLibrary::Serialize});

    for (int classID : {ClassID(EditorExtension), ClassID(NamedObject), ClassID(GameObject), ClassID(Component),
                        ClassID(Behaviour), ClassID(Transform), ClassID(RectTransform), ClassID(TagManager),
                        ClassID(ResourceManager), ClassID(AssetBundle)})
        for (int pass = 0; pass < kTransferPassCount; ++pass)
            EXPECT_NE(nullptr, GetOwnClassTransferFunction(classID, pass)) << classID << " pass " << pass;
    EXPECT_EQ(75u, GetConverterCount());
    EXPECT_TRUE(IsRegisteredFieldRename("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier"));
    EXPECT_EQ(&ReadObjectLayoutTolerant, SerializedFile::GetTolerantObjectReadFunction());
}

// A transform stored by another build (scale before position, one field more) is read by
// field name through what the registration installed.
TEST(SerializeLibraryRegistration, AnObjectStoredInAnotherLayoutIsReadByFieldName)
{
    Object::InitializeAllClasses();
    const StoredLayoutChange change{.swappedFirst = "m_LocalPosition", .swappedSecond = "m_LocalScale",
                                     .extraName = "m_RetiredFlags", .extraBefore = "m_Children", .extraValue = 9};
    struct Case
    {
        bool bigEndian;
        const StoredLayoutChange* change;
    };
    for (const Case& c : std::vector<Case>{{false, &change}, {true, &change}, {false, nullptr}})
    {
        SCOPED_TRACE(std::string(c.bigEndian ? "big-endian" : "little-endian") + (c.change ? ", changed" : ""));
        Transform* written = serializetest::ProduceTestObject<Transform>();
        ASSERT_NE(nullptr, written);
        written->SetLocalPosition(Vector3f(1, 2, 3));
        written->SetLocalScale(Vector3f(4, 5, 6));
        SerializedFileWriter writer(15, c.bigEndian);
        ASSERT_TRUE(writer.AddObject(1, *written, 0, 0x7FFFFFFF, -1, c.change));
        serializetest::DestroyTestObject(written);
        serializetest::MemoryFile memory;
        ASSERT_EQ(0, memory.Open(writer.Write()));

        Transform* read = serializetest::ProduceTestObject<Transform>();
        ASSERT_NE(nullptr, read);
        bool changed = false;
        bool complete = false;
        const std::string log = CaptureLog([&] {
            complete = memory.file->ReadObject(1, ObjectCreationMode::Default, false, nullptr, &changed, *read);
        });
        EXPECT_TRUE(complete) << log;
        EXPECT_EQ(c.change != nullptr, changed);
        EXPECT_EQ("", log);
        EXPECT_EQ(Vector3f(1, 2, 3), read->GetLocalPosition());
        EXPECT_EQ(Vector3f(4, 5, 6), read->GetLocalScale());
        serializetest::DestroyTestObject(read);
    }
}

// Stored data that ends before its tree does: the read reports the file and the object is
// not complete.
TEST(SerializeLibraryRegistration, AChangedLayoutWhoseDataIsCutShortIsAnIncompleteRead)
{
    Object::InitializeAllClasses();
    Transform* written = serializetest::ProduceTestObject<Transform>();
    ASSERT_NE(nullptr, written);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*written, tree, 0);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        StreamWriteTransfer transfer(bytes, 0);
        written->VirtualRedirectTransfer(transfer);
    }
    serializetest::DestroyTestObject(written);
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    StoredLayoutChange change;
    change.extraName = "m_RetiredFlags";
    ASSERT_TRUE(ApplyStoredLayoutChange(change, tree, &data));

    SerializedFileWriter writer(15, false);
    writer.AddType(ClassID(Transform), &tree);
    writer.AddObjectData(1, ClassID(Transform), ClassID(Transform), data.data(), data.size() - 8);
    const std::vector<uint8_t> fileBytes = writer.Write();

    // The message names where the data came from: the memory stream, or the file on disk.
    const std::string path = TestTempFolder("SerializeLibraryRegistration") + "/cutShort";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(fileBytes.data()), std::streamsize(fileBytes.size()));
    }
    for (bool onDisk : {false, true})
    {
        SCOPED_TRACE(onDisk);
        serializetest::MemoryFile memory;
        SerializedFile* file = nullptr;
        if (onDisk)
        {
            file = CreateSerializedFile();
            ASSERT_EQ(0, file->Open(ORVEX_NEW(FileCacherRead, kMemFile)(path.c_str(), 7168, kMemFile),
                                    nullptr, 0, 0, ~size_t(0)));
        }
        else
        {
            ASSERT_EQ(0, memory.Open(fileBytes));
            file = memory.file;
        }
        Transform* read = serializetest::ProduceTestObject<Transform>();
        ASSERT_NE(nullptr, read);
        bool complete = true;
        const std::string log = CaptureLog(
            [&]
            { complete = file->ReadObject(1, ObjectCreationMode::Default, false, nullptr, nullptr, *read); });
        EXPECT_FALSE(complete);
        const std::string name = onDisk ? path : std::string("MemoryStream");
        EXPECT_NE(std::string::npos, log.find("The file '" + name + "' is corrupted!")) << log;
        serializetest::DestroyTestObject(read);
        if (onDisk)
            file->Release();
    }
    std::filesystem::remove(path);
}
