// Arbitrary bytes as a serialized file of GUI skins: every object is read into a script
// component running the GUISkin script, as the default-skin lookup reads the built-in skin,
// through the read pass the file's byte order and stored layout choose. What was read is then
// used as a skin is: its style cache built (which renames the twenty built-in styles), its
// styles looked up by name, and written again.
// Invariants: reads never leave their range and never allocate beyond what the data can hold;
// every built-in style is there after the read, named as its slot says; what was read writes,
// reads back and writes the same bytes again.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/fuzz/FuzzCheck.h"

using OrvexEngine::GUISkin;

namespace
{
InstanceID SkinScript()
{
    static const InstanceID script = [] {
        GUISkin::StaticClass();
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        Object::InitializeAllClasses();
        Object* manager = Object::Produce(ClassID(MonoManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kMonoManager, manager);
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"OrvexEngine.dll"};
        manager->AfterLoad(AfterLoadMode::LoadedFromFile);
        return CreateMonoScriptForClass(GUISkin::StaticClass())->GetInstanceID();
    }();
    return script;
}

std::vector<uint8_t> Write(GUISkin& skin)
{
    dynamic_array<uint8_t> out(kMemTempAlloc);
    StreamWriteTransfer write(out, 0);
    TransferScriptFields(write, &skin, GUISkin::StaticClass(), nullptr);
    return std::vector<uint8_t>(out.begin(), out.end());
}

void UseAsSkin(GUISkin& skin)
{
    // As enabling a loaded skin does.
    skin.Apply();
    for (int slot = 0; slot < GUISkin::kStyleSlotCount; ++slot)
    {
        const ScriptString name(GUISkin::kStyleNames[slot]);
        Ref<OrvexEngine::GUIStyle> style = skin.GetSlot(GUISkin::StyleSlot(slot));
        FuzzCheck(style && style->m_Ptr != nullptr, "every built-in style is there after the read");
        FuzzCheck(style->m_Ptr->m_Name == GUISkin::kStyleNames[slot], "a built-in style takes its slot's name");
        // A custom style may hide a built-in one, but a lookup always finds a style.
        FuzzCheck(bool(skin.FindStyle(name)), "a built-in name always finds a style");
    }
    ScriptArray<Ref<OrvexEngine::GUIStyle>> custom = skin.get_customStyles();
    for (int32_t i = 0; i < custom.Length() && i < 64; ++i)
        if (Ref<OrvexEngine::GUIStyle> style = custom.Get(i))
            FuzzCheck(bool(skin.FindStyle(ScriptString(style->m_Ptr->m_Name))), "a custom style is found by its name");

    const std::vector<uint8_t> first = Write(skin);
    Ref<GUISkin> again = NewScriptObject<GUISkin>();
    StreamReadTransfer read(first.data(), first.size(), 0, kMemTempAlloc);
    TransferScriptFields(read, again.Get(), GUISkin::StaticClass(), nullptr);
    FuzzCheck(!read.HasFailed() && read.GetPosition() == first.size(), "what was written reads back whole");
    FuzzCheck(Write(*again) == first, "what was read back writes the same bytes");
}

void ReadInto(SerializedFile& file, int64_t pathID, InstanceID script, ObjectCreationMode mode)
{
    auto* component = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    component->SetScript(script);
    file.ReadObject(pathID, mode, false, nullptr, nullptr, *component);
    if (auto* instance = reinterpret_cast<ScriptingObject*>(component->GetInstance()))
        if (instance->GetScriptingClass()->IsSubclassOf(GUISkin::StaticClass()))
            UseAsSkin(*static_cast<GUISkin*>(instance));
    component->SetIsPersistent(false);
    DestroySingleObject(component);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InstanceID script = SkinScript();
    std::vector<uint8_t> bytes(data, data + size);
    serializetest::MemoryFile memory;
    if (memory.Open(bytes) != 0)
        return 0;
    const dynamic_array<SerializedFile::ObjectInfo>& objects = memory.file->GetObjects();
    for (size_t i = 0; i < objects.size() && i < 32; ++i)
    {
        const ObjectCreationMode mode = i % 2 ? ObjectCreationMode::FromNonMainThread : ObjectCreationMode::Default;
        ReadInto(*memory.file, objects[i].pathID, script, mode);
    }
    return 0;
}
