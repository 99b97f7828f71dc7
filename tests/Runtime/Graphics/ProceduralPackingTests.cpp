#include <gtest/gtest.h>
#include <map>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralPackage.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Shaders/Material.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"

namespace
{
class ProceduralPacking : public ProceduralTest
{
protected:
    ProceduralMaterial* Tiles(SubstanceArchive* package, uint32_t flags = 0)
    {
        return NewTilesMaterial(package, flags, kProceduralDoNothing);
    }
    ProceduralMaterial* Stripes(SubstanceArchive* package)
    {
        ProceduralMaterial* material = NewMaterialUnloaded("Stripes");
        material->SetPackageReference(package->GetInstanceID());
        material->SetPrototypeName("Stripes");
        ProceduralOutputSpec ramp;
        ramp.packageUID = 20;
        material->GetWritableTextureReferences() = {NewOutput(ramp)->GetInstanceID()};
        std::vector<SubstanceInput> inputs(1);
        inputs[0].name = "from";
        inputs[0].internalType = 2;
        inputs[0].internalIndex = 4; // fifth input of the package
        material->GetInputs() = inputs;
        material->SetLoadingBehavior(kProceduralDoNothing);
        Load(material);
        return material;
    }
};
} // namespace

TEST_F(ProceduralPacking, TwoMaterialsOfOnePrototypeEachGetTheirOwnCopy)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* a = Tiles(package);
    ProceduralMaterial* b = Tiles(package);
    PackSubstances({a, b});
    ASSERT_NE(a->GetGeneratorHandle(), nullptr);
    EXPECT_EQ(a->GetPackedData(), b->GetPackedData());
    EXPECT_EQ(a->GetPackedData()->referenceCount, 2);
    // The second push renumbered: b's inputs have other linked identifiers than a's.
    EXPECT_EQ(a->GetInputs()[0].linkedIdentifier, 1u);
    EXPECT_NE(b->GetInputs()[0].linkedIdentifier, 1u);
    EXPECT_NE(a->GetTextureObjects()[0]->GetLinkedUID(), b->GetTextureObjects()[0]->GetLinkedUID());
    // Indices are positions in the linked generator, not in the package.
    EXPECT_EQ(a->GetInputs()[0].internalIndex, 0u);
    EXPECT_EQ(b->GetInputs()[0].internalIndex, 5u);
    EXPECT_FALSE(package->m_AssemblyPushed);
    EXPECT_TRUE(package->m_PushedPrototypes.empty());
}

TEST_F(ProceduralPacking, DifferentPrototypesOfOnePackageShareOnePush)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* tiles = Tiles(package);
    ProceduralMaterial* stripes = Stripes(package);
    PackSubstances({tiles, stripes});
    ASSERT_NE(stripes->GetGeneratorHandle(), nullptr);
    // One push: no renumbering, package identifiers kept.
    EXPECT_EQ(stripes->GetInputs()[0].linkedIdentifier, 5u);
    SubstanceInputDesc desc;
    uint32_t count = 0;
    while (ptkDescribeGeneratorInput(tiles->GetGeneratorHandle(), count, &desc) == ptkOk)
        ++count;
    EXPECT_EQ(count, 5u);
}

TEST_F(ProceduralPacking, AnInstanceReusesItsPackagesStoredBinary)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* source = Tiles(package);
    source->SetFlag(kProceduralConstantSizeAndSeed);
    ProceduralMaterial* first = source->CreateInstance();
    ProceduralMaterial* second = first->CreateInstance(); // an instance of an instance
    for (ProceduralMaterial* instance : {first, second})
    {
        EXPECT_TRUE(instance->HasFlag(kProceduralInstance));
        EXPECT_TRUE(instance->HasFlag(kProceduralClonePending));
        EXPECT_FALSE(instance->HasFlag(kProceduralConstantSizeAndSeed));
        EXPECT_EQ(instance->GetTextureReferences(), source->GetTextureReferences());
    }
    EXPECT_FALSE(package->HasLinkedBinary("Tiles"));
    PackSubstances({first});
    ASSERT_TRUE(package->HasLinkedBinary("Tiles"));
    EXPECT_EQ(first->GetPackedData()->linkedBinary, package->GetLinkedBinary("Tiles"));
    PackSubstances({second});
    EXPECT_EQ(second->GetPackedData()->linkedBinary, package->GetLinkedBinary("Tiles"));
    // The last reference of an instance's generator leaves the stored binary alone.
    first->ReleasePackedData();
    second->ReleasePackedData();
    EXPECT_TRUE(package->HasLinkedBinary("Tiles"));
    EXPECT_TRUE(first->GetInputs()[0].flags & kSubstanceInputMustSend);
    LogCapture log;
    EXPECT_FALSE(package->SaveLinkedBinary("Tiles", "x", 1));
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it"));
    Destroy(first);
    Destroy(second);
}

TEST_F(ProceduralPacking, ConstantSeedWithoutDescriptionIsFineOnlyWithItsFlag)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* fixed = Tiles(package, kProceduralConstantSizeAndSeed);
    PackSubstances({fixed});
    ASSERT_NE(fixed->GetGeneratorHandle(), nullptr);
    EXPECT_EQ(int32_t(fixed->GetInputs()[2].internalIndex), -1);
    EXPECT_EQ(int32_t(fixed->GetInputs()[3].internalIndex), -1);

    // Without the flag, an input the generator does not describe breaks the material.
    ProceduralMaterial* plain = Tiles(package);
    plain->GetInputs()[1].internalIdentifier = 77; // names no input of the package
    plain->GetInputs()[0].internalIdentifier = 1;
    LogCapture log;
    PackSubstances({plain});
    EXPECT_TRUE(plain->HasFlag(kProceduralBroken));
    EXPECT_EQ(plain->GetGeneratorHandle(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to pack substances (SubstanceInputDesc)"));
}

TEST_F(ProceduralPacking, AFailingSelectionBreaksOnlyItsMaterial)
{
    SubstanceArchive* package = NewPackage();
    ProceduralMaterial* good = Tiles(package);
    ProceduralMaterial* bad = Stripes(package);
    // An output whose package UID the package lacks cannot be shuffled: broken at shuffle.
    bad->GetTextureObjects()[0]->SetSubstanceTextureUID(uint64_t(99) << 32);
    LogCapture log;
    PackSubstances({good, bad});
    EXPECT_TRUE(bad->HasFlag(kProceduralBroken));
    EXPECT_FALSE(good->HasFlag(kProceduralBroken));
    EXPECT_NE(good->GetGeneratorHandle(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to pack substance (ShuffleOutputs, 4)"));
}

TEST_F(ProceduralPacking, BadAssemblyBreaksWithItsMessage)
{
    ProceduralMaterial* material = Tiles(NewPackage("procedural-assembly 1\ngraph Tiles\n"));
    material->GetInputs()[0].internalIdentifier = 1; // skip the identifier lookup
    LogCapture log;
    PackSubstances({material});
    EXPECT_TRUE(material->HasFlag(kProceduralBroken));
    EXPECT_TRUE(log.Contains("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)"));
}

TEST_F(ProceduralPacking, InvertedGrayscaleAlphaComesFromItsSourceOutput)
{
    // The linker's shuffled copy is observed through the generated pixels.
    SubstanceArchive* package = NewPackage("procedural-assembly 1\ngraph Tiles\nsize 1 1\n"
                                           "input 1 tint float4 0.2 0.4 0.6 1\n"
                                           "output 10 flat colour tint\n"
                                           "output 11 mask colour #40000000\nend\n");
    ProceduralMaterial* material = NewMaterialUnloaded();
    material->SetPackageReference(package->GetInstanceID());
    material->SetPrototypeName("Tiles");
    ProceduralOutputSpec flat, mask;
    flat.alphaSource = 5;
    mask.packageUID = 11;
    mask.type = 5;
    ProceduralTexture* colour = NewOutput(flat);
    ProceduralTexture* alpha = NewOutput(mask);
    colour->SetAlphaSourceIsInverted(true);
    material->GetWritableTextureReferences() = {colour->GetInstanceID(), alpha->GetInstanceID()};
    std::vector<SubstanceInput> inputs(1);
    inputs[0].name = "tint";
    inputs[0].internalType = 3;
    inputs[0].internalIdentifier = 1;
    material->GetInputs() = inputs;
    material->SetLoadingBehavior(kProceduralDoNothing);
    Load(material);
    EXPECT_EQ(colour->GetAlphaSourceUID() >> 32, 11u); // linked by type
    PackSubstances({material});
    ASSERT_NE(material->GetGeneratorHandle(), nullptr);
    struct Made
    {
        std::map<uint32_t, std::vector<uint8_t>> pixels;
        ptkGeneratorContext* context;
    } made{{}, system->GetSubstanceContext()};
    ptkGenerate(material->GetGeneratorHandle(), [](uint32_t uid, const GeneratedOutput& output, void* user) {
        Made& out = *static_cast<Made*>(user);
        const uint8_t* p = static_cast<const uint8_t*>(output.pixels);
        out.pixels[uid].assign(p, p + 4);
        ptkFreePixels(out.context, output.pixels);
    }, &made);
    // RGBA32 output: slots r g b a; alpha from the mask's red (0x40), inverted.
    ASSERT_EQ(made.pixels.count(colour->GetLinkedUID()), 1u);
    EXPECT_EQ(made.pixels[colour->GetLinkedUID()], (std::vector<uint8_t>{51, 102, 153, 255 - 64}));
}

TEST_F(ProceduralPacking, ARenderersInstanceIsAProceduralCopyNamedAfterItsSource)
{
    ProceduralMaterial* source = Tiles(NewPackage(), kProceduralConstantSizeAndSeed);
    Object* renderer = Object::Produce(ClassID(EditorExtension), 0, kMemBaseObject, ObjectCreationMode::Default);
    Material* made = Material::GetInstantiatedMaterial(source, renderer, true);
    ASSERT_NE(made, source);
    ProceduralMaterial* instance = dynamic_cast<ProceduralMaterial*>(made);
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(instance->GetName(), "Tiles (Instance)");
    EXPECT_EQ(instance->GetOwner(), renderer->GetInstanceID());
    EXPECT_TRUE(instance->HasFlag(kProceduralInstance));
    EXPECT_TRUE(instance->HasFlag(kProceduralClonePending));
    EXPECT_FALSE(instance->HasFlag(kProceduralConstantSizeAndSeed));
    EXPECT_EQ(instance->GetPrototypeName(), "Tiles");
    EXPECT_EQ(instance->GetInputs().size(), source->GetInputs().size());
    // Until its outputs are cloned it shows the source's.
    EXPECT_EQ(instance->GetTextureObjects(), source->GetTextureObjects());
    Destroy(instance);
    Destroy(renderer);
}
