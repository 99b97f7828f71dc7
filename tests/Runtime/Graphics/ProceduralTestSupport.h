#pragma once
// A fixture with the recording texture device, an installed procedural-material system,
// and helpers that make packages, output textures and materials the way stored data
// would arrive: fields set first, after-load last. Everything made is destroyed after.
#include <string>
#include <vector>
#include "Runtime/Graphics/ProceduralMaterialTypes.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

class ProceduralMaterial;
class ProceduralMaterialSystem;
class ProceduralTexture;
class SubstanceArchive;

// Graph "Tiles": outputs 10 (flat, colour of input 1 "tint") and 11 (checker of input 2
// "cells"), inputs 1 tint float4, 2 cells int1, 3 $randomseed int1, 4 $outputsize int2 (2, 1).
extern const char* const kProceduralTestAssembly;

struct ProceduralOutputSpec
{
    uint32_t packageUID = 10;
    int32_t format = 1; // RAW: RGBA32
    int32_t type = 0;
    int32_t alphaSource = 0;
};

class ProceduralTest : public TextureTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SubstanceArchive* NewPackage(const std::string& assembly = kProceduralTestAssembly);
    ProceduralTexture* NewOutput(const ProceduralOutputSpec& spec = ProceduralOutputSpec());
    // The inputs of the test assembly, identifiers and indices unresolved (0).
    static std::vector<SubstanceInput> TestInputs();
    // Constructed and registered; the caller sets fields, then calls Load.
    ProceduralMaterial* NewMaterialUnloaded(const char* name = "Tiles");
    void Load(ProceduralMaterial* material);
    // A material of the test graph with outputs 10 and 11, loaded.
    ProceduralMaterial* NewTilesMaterial(SubstanceArchive* package, uint32_t flags = 0,
                                         int32_t loadingBehavior = kProceduralGenerate);
    void Destroy(Object* object);

    ProceduralMaterialSystem* system = nullptr;

private:
    std::vector<InstanceID> m_Made;
};
