#include "tests/Runtime/Graphics/ProceduralTestSupport.h"
#include <cstring>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralPackage.h"
#include "Runtime/Graphics/ProceduralTexture.h"

const char* const kProceduralTestAssembly = "procedural-assembly 1\n"
                                            "graph Tiles\n"
                                            "input 1 tint float4 1 0 0 1\n"
                                            "input 2 cells int1 2\n"
                                            "input 3 $randomseed int1 0\n"
                                            "input 4 $outputsize int2 2 1\n"
                                            "output 10 flat colour tint\n"
                                            "output 11 board checker cells #000000ff #ffffffff\n"
                                            "end\n"
                                            "graph Stripes\n"
                                            "size 1 1\n"
                                            "input 5 from float3 0 0 1\n"
                                            "output 20 ramp gradient from #ffffffff vertical\n"
                                            "end\n";

void ProceduralTest::SetUp()
{
    TextureTest::SetUp();
    system = new ProceduralMaterialSystem();
    SetProceduralMaterialSystem(system);
}

void ProceduralTest::TearDown()
{
    // Materials first: their cleanup lets the textures go without them.
    for (int pass = 0; pass < 2; ++pass)
        for (InstanceID id : m_Made)
        {
            Object* object = Object::IDToPointer(id);
            if (object && (pass == 0) == (dynamic_cast<ProceduralMaterial*>(object) != nullptr))
                DestroySingleObject(object);
        }
    m_Made.clear();
    SetProceduralMaterialSystem(nullptr);
    delete system;
    system = nullptr;
    TextureTest::TearDown();
}

void ProceduralTest::Destroy(Object* object)
{
    DestroySingleObject(object);
}

SubstanceArchive* ProceduralTest::NewPackage(const std::string& assembly)
{
    SubstanceArchive* package = CreateSubstanceArchive();
    package->SetAssembly(assembly.data(), assembly.size());
    m_Made.push_back(package->GetInstanceID());
    return package;
}

ProceduralTexture* ProceduralTest::NewOutput(const ProceduralOutputSpec& spec)
{
    ProceduralTexture* texture = CreateProceduralTexture(AfterLoadMode::CreatedFromCode, kMemBaseObject);
    texture->SetSubstanceTextureUID(uint64_t(spec.packageUID) << 32);
    texture->SetFormat(spec.format);
    texture->SetOutputType(spec.type);
    texture->SetAlphaSource(spec.alphaSource);
    texture->ComputeTextureFormat();
    m_Made.push_back(texture->GetInstanceID());
    return texture;
}

std::vector<SubstanceInput> ProceduralTest::TestInputs()
{
    std::vector<SubstanceInput> inputs(4);
    inputs[0].name = "tint";
    inputs[0].internalType = 3;
    inputs[0].value.scalar[0] = 1.0f;
    inputs[0].value.scalar[3] = 1.0f;
    inputs[0].internalIndex = 0;
    inputs[1].name = "cells";
    inputs[1].internalType = 4;
    inputs[1].value.scalar[0] = 2.0f;
    inputs[1].internalIndex = 1;
    inputs[2].name = "$randomseed";
    inputs[2].internalType = 4;
    inputs[2].internalIndex = 2;
    inputs[3].name = "$outputsize";
    inputs[3].internalType = 8;
    inputs[3].value.scalar[0] = 2.0f;
    inputs[3].value.scalar[1] = 1.0f;
    inputs[3].internalIndex = 3;
    return inputs;
}

ProceduralMaterial* ProceduralTest::NewMaterialUnloaded(const char* name)
{
    ProceduralMaterial* material =
        static_cast<ProceduralMaterial*>(ConstructObject<ProceduralMaterial>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(material);
    UnlockObjectCreation();
    material->Reset();
    material->SetName(name);
    m_Made.push_back(material->GetInstanceID());
    return material;
}

void ProceduralTest::Load(ProceduralMaterial* material)
{
    material->AfterLoad(AfterLoadMode::CreatedFromCode);
}

ProceduralMaterial* ProceduralTest::NewTilesMaterial(SubstanceArchive* package, uint32_t flags, int32_t loadingBehavior)
{
    ProceduralMaterial* material = NewMaterialUnloaded("Tiles");
    material->SetPackageReference(package ? package->GetInstanceID() : 0);
    material->SetPrototypeName("Tiles");
    ProceduralOutputSpec flat, board;
    board.packageUID = 11;
    material->GetWritableTextureReferences() = {NewOutput(flat)->GetInstanceID(), NewOutput(board)->GetInstanceID()};
    material->GetInputs() = TestInputs();
    material->SetFlags(flags);
    material->SetLoadingBehavior(loadingBehavior);
    Load(material);
    return material;
}
