#include "LoadingTestSupport.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include "SerializeTestSupport.h"

namespace serializetest
{
namespace
{
std::vector<AfterLoadCall> gAfterLoadCalls;
WhileReading gWhileReading = WhileReading::kNothing;

template <class T> void RegisterRecorder()
{
    RegisterTableClass(T::kClassID, &ConstructObject<T>);
}
} // namespace

std::vector<AfterLoadCall>& AfterLoadCalls()
{
    return gAfterLoadCalls;
}

int CountAfterLoads(InstanceID instanceID)
{
    int count = 0;
    for (const AfterLoadCall& call : gAfterLoadCalls)
        count += call.instanceID == instanceID ? 1 : 0;
    return count;
}

void SetWhileReading(WhileReading what)
{
    gWhileReading = what;
}

template <int ID> void LoadRecorder<ID>::AfterLoad(AfterLoadMode mode)
{
    gAfterLoadCalls.push_back(AfterLoadCall{this->GetInstanceID(), mode});
}

template <int ID> void LoadRecorder<ID>::ActWhileReading(uint32_t flags)
{
    if (reference.IsNull() || gWhileReading == WhileReading::kNothing)
        return;
    triedWhileReading = true;
    if (gWhileReading == WhileReading::kDereference)
        seenWhileReading = PPtrToObject(reference.GetInstanceID());
    else
        seenWhileReading = ResolvePPtrAs<Object>(reference.GetInstanceID(), flags);
}

template class LoadRecorder<ClassID(Mesh)>;
template class LoadRecorder<ClassID(Texture3D)>;
template class LoadRecorder<ClassID(AnimationClip)>;
template class LoadRecorder<ClassID(PhysicsMaterial2D)>;
template class LoadRecorder<ClassID(Material)>;
template class LoadRecorder<ClassID(Sprite)>;
template class LoadRecorder<ClassID(MonoScript)>;
template class LoadRecorder<kScriptComponentClassID>;

void RegisterLoadRecorders()
{
    SetUpSerializeTestClasses();
    RegisterSerializeTestClasses();
    RegisterRecorder<StoredMesh>();
    RegisterRecorder<StoredTexture>();
    RegisterRecorder<StoredClip>();
    RegisterRecorder<StoredText>();
    RegisterRecorder<StoredMaterial>();
    RegisterRecorder<StoredSprite>();
    RegisterRecorder<StoredScript>();
}

void RegisterScriptComponentRecorder()
{
    RegisterLoadRecorders();
    if (Object::ClassIDToRTTI(ClassID(MonoBehaviour)) == nullptr)
        RegisterTableClass(ClassID(MonoBehaviour), nullptr);
    if (Object::ClassIDToRTTI(kScriptComponentClassID) == nullptr)
        Object::RegisterClass(kScriptComponentClassID, ClassID(MonoBehaviour), "TestScriptComponent",
                              sizeof(StoredScriptComponent), &ConstructObject<StoredScriptComponent>, false);
    Object::InitializeAllClasses();
}

std::vector<uint8_t> WriteRecorderFile(const std::vector<StoredObjectSpec>& objects,
                                       const std::vector<LocalObjectReference>& scripts)
{
    SerializedFileWriter writer;
    for (const LocalObjectReference& script : scripts)
        writer.AddScriptReference(script.localSerializedFileIndex, script.localIdentifierInFile);
    FixtureMapping mapping;
    // Made-up IDs stand for the stored objects; only their mapped locations are written.
    auto idOf = [](int64_t pathID) { return InstanceID(1000000 + 2 * pathID); };
    for (const StoredObjectSpec& spec : objects)
    {
        mapping.Map(idOf(spec.pathID), 0, spec.pathID);
        if (spec.referencePathID != 0)
            mapping.Map(idOf(spec.referencePathID), 0, spec.referencePathID);
    }
    for (const StoredObjectSpec& spec : objects)
    {
        Object* object = Object::Produce(spec.classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        EXPECT_NE(object, nullptr) << spec.classID;
        if (object == nullptr)
            continue;
        RecorderFields* recorder = AsRecorder(object);
        EXPECT_NE(recorder, nullptr) << spec.classID;
        if (recorder != nullptr)
        {
            recorder->value = spec.value;
            recorder->reference.SetInstanceID(spec.referencePathID != 0 ? idOf(spec.referencePathID) : 0);
        }
        EXPECT_TRUE(writer.AddObject(spec.pathID, *object, kPPtrFileReferenceFlag, 0x7FFFFFFF, spec.scriptTypeIndex));
        DestroySingleObject(object);
    }
    return writer.Write();
}

void WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

RecorderFields* AsRecorder(Object* object)
{
    return dynamic_cast<RecorderFields*>(object);
}

RecorderFields* FindRecorder(InstanceID instanceID)
{
    return AsRecorder(Object::IDToPointer(instanceID));
}

int32_t RecordedValue(InstanceID instanceID)
{
    RecorderFields* recorder = FindRecorder(instanceID);
    return recorder != nullptr ? recorder->value : -1;
}
} // namespace serializetest
