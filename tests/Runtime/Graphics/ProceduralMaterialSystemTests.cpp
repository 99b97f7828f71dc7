#include <gtest/gtest.h>
#include <cstdlib>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"

namespace
{
class ProceduralSystem : public ProceduralTest
{
protected:
    // A finished record with one 4x4 RGBA32 output for the texture.
    ProceduralWorkRecord* Finished(ProceduralMaterial* material, ProceduralTexture* texture)
    {
        ProceduralWorkRecord* record = new ProceduralWorkRecord();
        record->material = material;
        GeneratedOutput output{};
        output.pixels = AllocateWithLabel(64, kMemSubstance, 32, __FILE__, __LINE__);
        output.width = 4;
        output.height = 4;
        output.mipCount = 1;
        record->outputs[texture] = output;
        return record;
    }
    ProceduralMaterial* Packed()
    {
        ProceduralMaterial* material = NewTilesMaterial(NewPackage(), 0, kProceduralDoNothing);
        PackSubstances({material});
        EXPECT_NE(material->GetGeneratorHandle(), nullptr);
        return material;
    }
    SubstanceValue Value(float x)
    {
        SubstanceValue v;
        v.scalar[0] = x;
        return v;
    }
};
} // namespace

TEST(ProceduralSystemAbsent, NoSystemMeansNothingIsQueued)
{
    EXPECT_EQ(GetProceduralMaterialSystem(), nullptr);
    // Reloading with nothing to reload returns at once.
    ReloadAllProceduralMaterials(true, true);
}

TEST_F(ProceduralSystem, FiftyResultsIntegrateAsFortyOneThenNine)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), 0, kProceduralDoNothing);
    ProceduralTexture* texture = material->GetTextureObjects()[0];
    for (int i = 0; i < 50; ++i)
        system->AddResult(Finished(material, texture));
    system->Update(false);
    EXPECT_EQ(system->GetResultCount(), 9u);
    EXPECT_EQ(texture->GetUploadState(), kProceduralGeneratedUploaded);
    system->Update(false);
    EXPECT_EQ(system->GetResultCount(), 0u);
}

TEST_F(ProceduralSystem, InputChangesFollowTheMaterialsState)
{
    ProceduralMaterial* packed = Packed();
    // Packed, nothing queued: deferred, and dropped by the next update.
    system->QueueInputChange(packed, "tint", Value(0.5f));
    ASSERT_NE(system->FindDeferredRecord(packed), nullptr);
    system->Update(false);
    EXPECT_EQ(system->GetDeferredInputCount(), 0u);
    EXPECT_EQ(packed->GetInputs()[0].value.scalar[0], 1.0f);

    // Deferred, then requested in the same frame: the record moves to the queue.
    system->QueueInputChange(packed, "tint", Value(0.25f));
    system->RequestGeneration(packed);
    ProceduralWorkRecord* queued = system->FindQueuedRecord(packed);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(system->GetDeferredInputCount(), 0u);
    // Later changes land in the queued record, the last one of a name winning.
    system->QueueInputChange(packed, "cells", Value(3));
    system->QueueInputChange(packed, "tint", Value(0.75f));
    ASSERT_EQ(queued->inputChanges.size(), 2u);
    EXPECT_EQ(queued->inputChanges.begin()->first, "cells");
    EXPECT_EQ(queued->inputChanges["tint"].scalar[0], 0.75f);
    system->RequestGeneration(packed); // already queued: nothing more
    EXPECT_EQ(system->GetGenerationQueueSize(), 1u);
    // Update(true) empties the queue.
    system->Update(true);
    EXPECT_EQ(system->GetGenerationQueueSize(), 0u);

    // Without a generator and waiting for initialisation: applied at once.
    ProceduralMaterial* waiting = NewTilesMaterial(NewPackage());
    ASSERT_EQ(system->GetInitializationQueueSize(), 1u);
    system->QueueInputChange(waiting, "cells", Value(5.4f));
    EXPECT_EQ(waiting->GetInputs()[1].value.scalar[0], 5.0f);
    EXPECT_EQ(system->GetDeferredInputCount(), 0u);
}

TEST_F(ProceduralSystem, BrokenMaterialsAreNeverQueued)
{
    ProceduralMaterial* material = NewMaterialUnloaded();
    Load(material); // no outputs: broken
    EXPECT_TRUE(material->HasFlag(kProceduralBroken));
    system->RequestGeneration(material);
    system->QueueInputChange(material, "tint", Value(1));
    EXPECT_EQ(system->GetInitializationQueueSize(), 0u);
    EXPECT_EQ(system->GetDeferredInputCount(), 0u);
    // A missing package breaks the material too and clears its reference.
    ProceduralMaterial* orphan = NewTilesMaterial(nullptr);
    orphan->SetPackageReference(12345);
    orphan->ClearFlag(kProceduralBroken);
    orphan->ResolveReferences();
    EXPECT_TRUE(orphan->HasFlag(kProceduralBroken));
    EXPECT_EQ(orphan->GetPackageReference(), 0);
    EXPECT_TRUE(system->AreQueuesIdle());
}

TEST_F(ProceduralSystem, RemovingDropsEveryFinishedResultAndHappensOnce)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage());
    ProceduralMaterial* other = NewTilesMaterial(NewPackage());
    ASSERT_EQ(system->GetInitializationQueueSize(), 2u);
    for (int i = 0; i < 3; ++i)
        system->AddResult(Finished(material, material->GetTextureObjects()[0]));
    system->AddResult(Finished(other, other->GetTextureObjects()[0]));
    EXPECT_FALSE(system->AreQueuesIdle());
    system->RemoveMaterial(material);
    EXPECT_TRUE(material->HasFlag(kProceduralRemoved));
    EXPECT_EQ(system->GetResultCount(), 1u);
    EXPECT_EQ(system->GetInitializationQueueSize(), 1u);
    // The second removal finds the flag and does nothing; the material is not queued again.
    system->AddResult(Finished(material, material->GetTextureObjects()[0]));
    system->RemoveMaterial(material);
    EXPECT_EQ(system->GetResultCount(), 2u);
    system->Update(false);
}

TEST_F(ProceduralSystem, ALoadOperationStartsAGenerationAndIsDoneOnlyOnceItsMaterialsAreOutOfTheQueues)
{
    LoadOperation* operation = new LoadOperation(nullptr, 0);
    const int32_t generation = system->GetLoadGeneration();
    operation->RunOnLoadingThread();
    EXPECT_EQ(generation + 1, system->GetLoadGeneration());
    ProceduralMaterial* material = NewTilesMaterial(NewPackage());
    ASSERT_FALSE(system->AreQueuesIdle());
    EXPECT_FALSE(operation->IntegrateSome(16));
    system->RemoveMaterial(material);
    EXPECT_TRUE(operation->IntegrateSome(16));
    operation->Release();
}

TEST_F(ProceduralSystem, OnlyTheCurrentLoadHoldsWaitingBack)
{
    ProceduralMaterial* earlier = NewTilesMaterial(NewPackage());
    ASSERT_EQ(system->GetInitializationQueueSize(), 1u);
    EXPECT_FALSE(system->AreQueuesIdle());
    system->BeginLoad();
    EXPECT_TRUE(system->AreQueuesIdle()); // the earlier load's material does not count
    ProceduralLoadProgress progress;
    float shown = -1.0f;
    progress.output = &shown;
    system->WaitForIdle(&progress);
    EXPECT_EQ(progress.total, 1.0f);
    EXPECT_EQ(shown, -1.0f); // idle at once: no round ran
    EXPECT_FALSE(system->IsWaiting());
    (void)earlier;
}

TEST_F(ProceduralSystem, AnimatedMaterialsRegisterOnceAndLeaveOnRemoval)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralAnimated, kProceduralDoNothing);
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 1u);
    system->RegisterAnimated(material);
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 1u);
    system->RemoveMaterial(material);
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 0u);
}
