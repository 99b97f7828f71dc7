#pragma once
// Stored objects for the tests of loading through the persistent manager: classes under
// rows of the class table that record their load hooks and after-load calls, and can
// dereference or resolve their reference while they are read; and a writer of fixture
// files made of them.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace serializetest
{
typedef WriteReferenceMapping FixtureMapping;

struct AfterLoadCall
{
    InstanceID instanceID;
    AfterLoadMode mode;
    bool operator==(const AfterLoadCall& other) const
    {
        return instanceID == other.instanceID && mode == other.mode;
    }
};

// Every after-load call of a LoadRecorder, in order; tests clear it.
std::vector<AfterLoadCall>& AfterLoadCalls();
int CountAfterLoads(InstanceID instanceID);

// What a LoadRecorder does with its reference while it is read.
enum class WhileReading
{
    kNothing,
    // Loads it (the recursion a loading thread must refuse).
    kDereference,
    // Resolves it as a reading thread does (preallocating it when stored).
    kResolve,
};
void SetWhileReading(WhileReading what);

// The fields and records every LoadRecorder has.
struct RecorderFields
{
    virtual ~RecorderFields() = default;
    int32_t value = 0;
    PPtr<Object> reference;
    int loadHooks = 0;
    // What the reference gave while the object was read.
    Object* seenWhileReading = nullptr;
    bool triedWhileReading = false;
};

// A script component class of the tests: below MonoBehaviour, without a row of its own.
constexpr int kScriptComponentClassID = 297;

constexpr const char* RecorderClassName(int classID)
{
    return FindRegisteredClassRowIndex(classID) >= 0 ? kRegisteredClassRows[FindRegisteredClassRowIndex(classID)].className
                                                     : "TestScriptComponent";
}

template <int ID> class LoadRecorder : public TransferredObject<LoadRecorder<ID>>, public RecorderFields
{
public:
    static constexpr int kClassID = ID;
    static constexpr const char* kClassName = RecorderClassName(ID);
    explicit LoadRecorder(MemoryLabel label) : TransferredObject<LoadRecorder<ID>>(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override;
    void LoadHook() override { ++loadHooks; }
    void Reset() override
    {
        value = 0;
        reference = PPtr<Object>();
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(reference, "m_Reference");
        if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
            ActWhileReading(transfer.GetFlags());
    }

private:
    void ActWhileReading(uint32_t flags);
};

// The recorder fields of the live object of the ID, or null.
RecorderFields* FindRecorder(InstanceID instanceID);
RecorderFields* AsRecorder(Object* object);

typedef LoadRecorder<ClassID(Mesh)> StoredMesh;
typedef LoadRecorder<ClassID(Texture3D)> StoredTexture;
typedef LoadRecorder<ClassID(AnimationClip)> StoredClip;
// A plain named asset, read when its file is read (no class of the serialize library).
typedef LoadRecorder<ClassID(PhysicsMaterial2D)> StoredText;
typedef LoadRecorder<ClassID(Material)> StoredMaterial;
typedef LoadRecorder<ClassID(Sprite)> StoredSprite;
typedef LoadRecorder<ClassID(MonoScript)> StoredScript;
typedef LoadRecorder<kScriptComponentClassID> StoredScriptComponent;

// Registers the recorders (and the classes of the serialization tests) once. Classes that
// other suites of this program register with their own code are left alone.
void RegisterLoadRecorders();
// The script component recorder, below MonoBehaviour; MonoBehaviour itself is registered
// without code when no other suite did so already.
void RegisterScriptComponentRecorder();

// One object of a fixture: class, path ID, value, and the path ID of the object of the same
// file it refers to (0: none).
struct StoredObjectSpec
{
    int classID;
    int64_t pathID;
    int32_t value;
    int64_t referencePathID = 0;
    int16_t scriptTypeIndex = -1;
};
// Writes the recorders through the write pass into a new file of the current format.
// Script references of the file follow the objects' script type indices.
std::vector<uint8_t> WriteRecorderFile(const std::vector<StoredObjectSpec>& objects,
                                       const std::vector<LocalObjectReference>& scripts = {});

void WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The value of the live recorder of the ID; -1 when there is none.
int32_t RecordedValue(InstanceID instanceID);
} // namespace serializetest
