// Stored graphics settings through the read passes. The first byte picks the pass (bits 0-1:
// native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant swapped);
// the rest is the manager's stored data. The settings then warm up their preloaded collections
// and set up both custom render paths, as the player does with what it read.
// Invariants: reads never leave the data; settings read back from their own written bytes
// write the same bytes again.
#include <algorithm>
#include <cstdint>
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        GraphicsSettings* settings = NewSettings();
        TypeTreeBuildTransfer builder(tree, 0);
        settings->VirtualRedirectTransfer(builder);
        DestroySingleObject(settings);
    }
    static GraphicsSettings* NewSettings()
    {
        Object* object = Object::Produce(ClassID(GraphicsSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        FuzzCheck(object != nullptr, "the class can be produced");
        object->Reset();
        return static_cast<GraphicsSettings*>(object);
    }
};

dynamic_array<uint8_t> Write(GraphicsSettings& settings)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    settings.VirtualRedirectTransfer(writer);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    GraphicsSettings* settings = Setup::NewSettings();
    ReadStoredObjectForFuzz(*settings, data, size, setup->tree);
    settings->AfterLoad(AfterLoadMode::LoadedFromFile);
    settings->PreloadShaders();
    Material* material = nullptr;
    LoadCustomRenderPathShader(settings->GetDeferred(), material, 2);
    LoadCustomRenderPathShader(settings->GetLegacyDeferred(), material, 2);
    FuzzCheck(material == nullptr, "references in fuzzed data resolve to no shader");

    const dynamic_array<uint8_t> first = Write(*settings);
    GraphicsSettings* again = Setup::NewSettings();
    StreamReadTransfer reader(first.data(), first.size(), 0, kMemBaseObject);
    again->VirtualRedirectTransfer(reader);
    FuzzCheck(!reader.HasFailed() && reader.GetPosition() == first.size(), "written bytes read back whole");
    const dynamic_array<uint8_t> second = Write(*again);
    FuzzCheck(first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin()),
              "settings read from their own bytes write them again");
    DestroySingleObject(again);
    DestroySingleObject(settings);
    return 0;
}
