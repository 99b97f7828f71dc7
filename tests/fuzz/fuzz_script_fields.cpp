// Arbitrary bytes as a serialized file of script components: every object is read into a
// component of each field test script (bound first, as a loaded component is), through the
// read pass the file's byte order and stored layout choose, then written and remapped.
// Invariants: reads never leave their range, never allocate beyond what the data can hold,
// and whatever was read writes again.
#include <cstdint>
#include <set>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/Runtime/Mono/ScriptFieldSpecialScripts.h"
#include "tests/Runtime/Mono/ScriptFieldTestScripts.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace
{
struct FieldHost
{
    std::vector<InstanceID> scripts;
    ScriptFieldClasses overrides;
};

FieldHost& Host()
{
    static FieldHost host = [] {
        FieldHost made;
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        Object::InitializeAllClasses();
        Game::DefineTestScriptClasses();
        Game::DefineFieldTestScriptClasses();
        Game::DefineFieldSpecialScriptClasses();
        Object* manager = Object::Produce(ClassID(MonoManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kMonoManager, manager);
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"OrvexEngine.dll", "Game.dll"};
        manager->AfterLoad(AfterLoadMode::LoadedFromFile);
        made.overrides.vector3 = ScriptStructClassOf<Game::FieldVector3>();
        made.overrides.color32 = ScriptStructClassOf<Game::FieldColor32>();
        made.overrides.matrix4x4 = ScriptStructClassOf<Game::FieldMatrix>();
        for (ManagedClass klass : {Game::FieldBytes::StaticClass(), Game::FieldText::StaticClass(),
                                   Game::FieldCollections::StaticClass(), Game::FieldCycle::StaticClass(),
                                   Game::FieldLayoutNew::StaticClass(), Game::FieldReferences::StaticClass(),
                                   Game::FieldValues::StaticClass(), Game::FieldCallbacks::StaticClass(),
                                   Game::FieldSpecials::StaticClass()})
            made.scripts.push_back(CreateMonoScriptForClass(klass)->GetInstanceID());
        return made;
    }();
    return host;
}

void ReadInto(SerializedFile& file, int64_t pathID, InstanceID script, ObjectCreationMode mode)
{
    auto* component = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    component->SetScript(script);
    file.ReadObject(pathID, mode, false, nullptr, nullptr, *component);
    if (component->GetInstance() != nullptr)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        StreamWriteTransfer write(out, 0);
        TransferScriptFields(write, component->GetInstance(), component->GetManagedClass(), component->GetScriptCache());
        std::set<InstanceID> collected;
        IDCollectorFunctor collector(collected);
        PPtrRemapTransfer remap(0, collector, false);
        TransferScriptFields(remap, component->GetInstance(), component->GetManagedClass(), component->GetScriptCache());
    }
    component->SetIsPersistent(false);
    DestroySingleObject(component);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FieldHost& host = Host();
    SetScriptFieldClassOverrides(&host.overrides);
    std::vector<uint8_t> bytes(data, data + size);
    serializetest::MemoryFile memory;
    if (memory.Open(bytes) == 0)
    {
        const dynamic_array<SerializedFile::ObjectInfo>& objects = memory.file->GetObjects();
        for (size_t i = 0; i < objects.size() && i < 32; ++i)
        {
            const ObjectCreationMode mode = i % 2 ? ObjectCreationMode::FromNonMainThread : ObjectCreationMode::Default;
            for (InstanceID script : host.scripts)
                ReadInto(*memory.file, objects[i].pathID, script, mode);
        }
    }
    SetScriptFieldClassOverrides(nullptr);
    return 0;
}
