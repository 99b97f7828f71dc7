// Arbitrary bytes as a serialized file holding script assets: every object is read into a
// text asset, a script asset and a script component through the read passes. Invariants:
// the reads never leave their range and never allocate beyond what the data can hold (an
// oversized stored count or length is refused by the cursor).
#include <cstdint>
#include <vector>
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Serialize/TextAsset.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace
{
template <class T> void ReadInto(SerializedFile& file, int64_t pathID, int classID, ObjectCreationMode mode)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    if (object == nullptr)
        return;
    file.ReadObject(pathID, mode, false, nullptr, nullptr, *object);
    object->SetIsPersistent(false);
    DestroySingleObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool initialised = [] {
        RegisterScriptingLibrary();
        Object::InitializeAllClasses();
        return true;
    }();
    (void)initialised;

    std::vector<uint8_t> bytes(data, data + size);
    serializetest::MemoryFile memory;
    if (memory.Open(bytes) != 0)
        return 0;
    const dynamic_array<SerializedFile::ObjectInfo>& objects = memory.file->GetObjects();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const ObjectCreationMode mode = i % 2 ? ObjectCreationMode::FromNonMainThread : ObjectCreationMode::Default;
        ReadInto<TextAsset>(*memory.file, objects[i].pathID, ClassID(TextAsset), mode);
        ReadInto<MonoScript>(*memory.file, objects[i].pathID, ClassID(MonoScript), mode);
        ReadInto<MonoBehaviour>(*memory.file, objects[i].pathID, ClassID(MonoBehaviour), mode);
    }
    return 0;
}
