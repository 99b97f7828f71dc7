// Stored materials through the read passes. The first byte picks the pass (bits 0-1: native,
// byte-swapped, layout-tolerant over the class's own tree, layout-tolerant swapped); the rest
// is the material's stored data. The material then takes a parsed shader, so its saved values
// go into a property sheet.
// Invariants: reads never leave the data; a material read back from its own written bytes
// writes the same bytes again and has the same CRC.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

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

const char kShader[] =
    "Shader \"Fuzz/Mat\" { Properties { _Color (\"c\", Color) = (1,0.5,0,1) _MainTex (\"t\", 2D) = \"white\" {} "
    "_Glossy (\"g\", Float) = 0.25 } SubShader { Pass { SetTexture [_MainTex] { constantColor [_Color] "
    "combine texture * constant } } } }";

struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Shader* shader = nullptr;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(shader);
        UnlockObjectCreation();
        shader->SetScriptText(kShader);
        Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
        TypeTreeBuildTransfer builder(tree, 0);
        material->VirtualRedirectTransfer(builder);
        DestroySingleObject(material);
    }
};

dynamic_array<uint8_t> Write(Material& material)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    material.VirtualRedirectTransfer(writer);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int pass = data[0] & 3;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    ReadStoredObjectPass(*material, pass, stored, length, setup->tree);
    material->AfterLoad(AfterLoadMode::LoadedFromFile);
    material->SetShader(setup->shader);
    material->SetPass(0, GetGlobalShaderState());
    material->GetColor(0);

    const dynamic_array<uint8_t> first = Write(*material);
    Material* again = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    StreamReadTransfer reader(first.data(), first.size(), 0, kMemBaseObject);
    again->VirtualRedirectTransfer(reader);
    Check(!reader.HasFailed() && reader.GetPosition() == first.size(), "written bytes read back whole");
    again->AfterLoad(AfterLoadMode::LoadedFromFile);
    const dynamic_array<uint8_t> second = Write(*again);
    Check(first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin()),
          "a material read from its own bytes writes them again");
    Check(material->ComputeCRC() == again->ComputeCRC(), "equal stored values give equal CRCs");
    DestroySingleObject(again);
    DestroySingleObject(material);
    return 0;
}
