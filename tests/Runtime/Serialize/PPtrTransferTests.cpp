#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"

namespace PPtrTransferTestsFile
{
using namespace serializetest;

namespace
{
// Maps instance ID n to (file 1, path ID n * 10) and back; nothing else.
class MappingPersistentManager : public PersistentManagerInterface
{
public:
    MappingPersistentManager() { SetPersistentManagerInterface(this); }
    ~MappingPersistentManager() override { SetPersistentManagerInterface(nullptr); }
    void Lock() override {}
    void Unlock() override {}
    void GetObjectsOfFile(const std::string&, dynamic_array<int64_t>&, dynamic_array<int>&) override {}
    InstanceID InstanceIDFromPathAndLocalID(const std::string&, int64_t) override { return 0; }
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override { return Object::IDToPointer(instanceID); }
    bool IsObjectAvailable(InstanceID) override { return false; }
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override
    {
        LocalObjectReference local;
        if (instanceID != 0)
        {
            local.localSerializedFileIndex = 1;
            local.localIdentifierInFile = int64_t(instanceID) * 10;
        }
        return local;
    }
    InstanceID LocalToInstanceID(const LocalObjectReference& reference) override
    {
        return reference.localSerializedFileIndex == 1 ? InstanceID(reference.localIdentifierInFile / 10) : 0;
    }
    void DetachObjectFromFile(InstanceID, bool) override {}
    void ReserveInstanceIDRange() override {}
};

struct Holder
{
    static const char* GetTypeString() { return "Holder"; }
    PPtr<Object> reference;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(reference, "ref"); }
};

Bytes WriteHolder(Holder& holder, uint32_t flags)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, flags);
    writer.Transfer(holder, "Base");
    return Bytes(out.begin(), out.end());
}

struct StoredPair
{
    int32_t fileID;
    int64_t pathID;
};

StoredPair Decode(const Bytes& bytes)
{
    StoredPair pair{};
    EXPECT_EQ(12u, bytes.size());
    if (bytes.size() == 12)
    {
        std::memcpy(&pair.fileID, bytes.data(), 4);
        std::memcpy(&pair.pathID, bytes.data() + 4, 8);
    }
    return pair;
}

template <class Pass> InstanceID ReadHolder(const Bytes& bytes, uint32_t flags)
{
    Holder holder;
    holder.reference = PPtr<Object>(999);
    Pass reader(bytes.data(), bytes.size(), flags, kMemSerialization);
    reader.Transfer(holder, "Base");
    EXPECT_FALSE(reader.HasFailed());
    return holder.reference.GetInstanceID();
}

TEST(PPtrTransfer, TypeNamesComeFromTheClassTable)
{
    EXPECT_STREQ("PPtr<GameObject>", PPtr<Orvex::GameObject>::GetTypeString());
    EXPECT_STREQ("PPtr<Component>", PPtr<Orvex::Component>::GetTypeString());
    EXPECT_STREQ("PPtr<Object>", PPtr<Object>::GetTypeString());
}

TEST(PPtrTransfer, InMemoryReferencesStoreTheInstanceID)
{
    Holder holder;
    holder.reference = PPtr<Object>(-1234);
    const Bytes bytes = WriteHolder(holder, 0);
    const StoredPair pair = Decode(bytes);
    EXPECT_EQ(-1234, pair.fileID);
    EXPECT_EQ(0, pair.pathID);
    EXPECT_EQ(-1234, ReadHolder<StreamReadTransfer>(bytes, 0));
    Bytes swapped(bytes.rbegin() + 8, bytes.rend());
    swapped.insert(swapped.end(), bytes.rbegin(), bytes.rbegin() + 8);
    EXPECT_EQ(-1234, ReadHolder<SwappedStreamReadTransfer>(swapped, kSwapEndianess));
}

TEST(PPtrTransfer, FileReferencesGoThroughThePersistentManager)
{
    Holder holder;
    holder.reference = PPtr<Object>(42);
    // No persistent manager: an object that belongs to no file.
    StoredPair pair = Decode(WriteHolder(holder, kReadWriteFromSerializedFile));
    EXPECT_EQ(0, pair.fileID);
    EXPECT_EQ(0, pair.pathID);

    MappingPersistentManager manager;
    const Bytes bytes = WriteHolder(holder, kReadWriteFromSerializedFile);
    pair = Decode(bytes);
    EXPECT_EQ(1, pair.fileID);
    EXPECT_EQ(420, pair.pathID);
    EXPECT_EQ(42, ReadHolder<StreamReadTransfer>(bytes, kReadWriteFromSerializedFile));
    // Read without the file flag the file index is taken for the instance ID.
    EXPECT_EQ(1, ReadHolder<StreamReadTransfer>(bytes, 0));
}

TEST(PPtrTransfer, NullReferenceIsStoredAsZeros)
{
    Holder holder;
    for (uint32_t flags : {0u, uint32_t(kReadWriteFromSerializedFile)})
    {
        const StoredPair pair = Decode(WriteHolder(holder, flags));
        EXPECT_EQ(0, pair.fileID);
        EXPECT_EQ(0, pair.pathID);
    }
}
} // namespace
} // namespace PPtrTransferTestsFile
