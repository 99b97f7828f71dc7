#include <gtest/gtest.h>
#include <vector>
#include <memory>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Graphics/ProceduralGenerationWorker.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"

namespace
{
class ProceduralWorker : public ProceduralTest
{
protected:
    void TearDown() override
    {
        worker.reset();
        ProceduralTest::TearDown();
    }
    std::vector<int> FirstPixel(ProceduralTexture* texture)
    {
        const TextureParameters& p = texture->GetBakedParameters();
        std::vector<ColorRGBA32> pixels(size_t(p.width) * size_t(p.height));
        if (pixels.empty() || !texture->ReadPixels32(pixels.data()))
            return {};
        return {pixels[0].r, pixels[0].g, pixels[0].b, pixels[0].a};
    }
    std::unique_ptr<ProceduralGenerationWorker> worker;
};
} // namespace

TEST_F(ProceduralWorker, PacksGeneratesAndIntegratesOnItsThread)
{
    worker.reset(new ProceduralGenerationWorker(*system));
    worker->Start();
    ASSERT_TRUE(worker->IsRunning());
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralReadable);
    ASSERT_EQ(system->GetInitializationQueueSize(), 1u);
    system->WaitForIdle(nullptr);
    ASSERT_NE(material->GetGeneratorHandle(), nullptr);
    ProceduralTexture* flat = material->GetTextureObjects()[0];
    ProceduralTexture* board = material->GetTextureObjects()[1];
    EXPECT_EQ(flat->GetUploadState(), kProceduralGeneratedUploaded);
    EXPECT_EQ(flat->GetDataWidth(), 4); // "$outputsize" (2, 1)
    EXPECT_EQ(flat->GetDataHeight(), 2);
    EXPECT_EQ(flat->GetMipMapCount(), 3);
    // Without an alpha source the alpha is the output's own first channel (grayscale by default).
    EXPECT_EQ(FirstPixel(flat), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(FirstPixel(board), (std::vector<int>{0, 0, 0, 0}));

    // A queued change then a request: the next generation has it.
    SubstanceValue green;
    green.scalar[1] = 1.0f;
    green.scalar[3] = 1.0f;
    material->QueueInputByName("tint", green);
    material->RebuildTextures();
    system->WaitForIdle(nullptr);
    EXPECT_EQ(FirstPixel(flat), (std::vector<int>{0, 255, 0, 0}));
    EXPECT_EQ(material->GetInputs()[0].value.scalar[1], 1.0f);
    EXPECT_FALSE(material->GetInputs()[0].flags & kSubstanceInputChanged); // sent and cleared

    // A changed size packs again (its constants go) and the outputs follow.
    material->SetFlag(kProceduralConstantSizeAndSeed);
    SubstanceValue size;
    size.scalar[0] = 3.0f;
    size.scalar[1] = 3.0f;
    material->QueueInputByName("$outputsize", size);
    material->RebuildTextures();
    system->WaitForIdle(nullptr);
    EXPECT_FALSE(material->HasFlag(kProceduralConstantSizeAndSeed));
    EXPECT_EQ(flat->GetDataWidth(), 8);
    EXPECT_EQ(flat->GetDataHeight(), 8);

    worker->Stop();
    EXPECT_FALSE(worker->IsRunning());
}

TEST_F(ProceduralWorker, RemovingAMaterialMidWayLeavesNothingBehind)
{
    worker.reset(new ProceduralGenerationWorker(*system));
    worker->Start();
    std::vector<ProceduralMaterial*> materials;
    for (int i = 0; i < 8; ++i)
        materials.push_back(NewTilesMaterial(NewPackage()));
    system->Update(false); // wakes the worker
    for (ProceduralMaterial* material : materials)
        Destroy(material);
    system->WaitForIdle(nullptr);
    EXPECT_EQ(system->GetResultCount(), 0u);
    EXPECT_EQ(system->GetGenerationQueueSize(), 0u);
}

namespace
{
class FixedTime : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return now; }
    double GetFixedTime() const override { return now; }
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return 0; }
    double now = 10.0;
};
} // namespace

TEST_F(ProceduralWorker, AnimationAdvancesWithTheClockButNotWhileWaiting)
{
    FixedTime clock;
    TimeSourceInterface* previous = GetTimeSource();
    SetTimeSource(&clock);
    ProceduralMaterial* animated = NewTilesMaterial(NewPackage(), kProceduralAnimated, kProceduralDoNothing);
    worker.reset(new ProceduralGenerationWorker(*system));
    worker->Start();
    NewTilesMaterial(NewPackage()); // work for the current load
    system->WaitForIdle(nullptr);
    EXPECT_EQ(animated->GetLastAnimationTime(), 0.0f);
    system->Update(false);
    EXPECT_EQ(animated->GetLastAnimationTime(), 10.0f);
    clock.now = 10.01; // within the 42 ms rate
    system->Update(false);
    EXPECT_EQ(animated->GetLastAnimationTime(), 10.0f);
    system->Update(true); // clearing: no animation either
    clock.now = 20.0;
    system->Update(true);
    EXPECT_EQ(animated->GetLastAnimationTime(), 10.0f);
    SetTimeSource(previous);
}

TEST_F(ProceduralWorker, ReloadingUnloadsAndGeneratesEveryOutputAgain)
{
    worker.reset(new ProceduralGenerationWorker(*system));
    worker->Start();
    ProceduralMaterial* material = NewTilesMaterial(NewPackage());
    system->WaitForIdle(nullptr);
    ProceduralTexture* flat = material->GetTextureObjects()[0];
    ASSERT_EQ(flat->GetUploadState(), kProceduralGeneratedUploaded);
    const size_t deleted = device->deleted.size();
    const size_t uploads = device->uploads.size();
    ReloadAllProceduralMaterials(true, true);
    // Both outputs left the device and came back generated.
    EXPECT_GE(device->deleted.size(), deleted + 2);
    EXPECT_GE(device->uploads.size(), uploads + 2);
    EXPECT_EQ(flat->GetUploadState(), kProceduralGeneratedUploaded);
    EXPECT_EQ(flat->GetDataWidth(), 4);

    // The engine's texture reload and a new mip-level limit reach the outputs too.
    size_t before = device->deleted.size();
    ReloadAllTextures(true, true, false, true);
    EXPECT_GE(device->deleted.size(), before + 2);
    EXPECT_EQ(flat->GetUploadState(), kProceduralGeneratedUploaded);
    before = device->deleted.size();
    const int limit = GetGlobalMipLevelLimit();
    SetGlobalMipLevelLimit(limit + 1, true);
    SetGlobalMipLevelLimit(limit, false);
    EXPECT_GE(device->deleted.size(), before + 2);
    EXPECT_EQ(flat->GetUploadState(), kProceduralGeneratedUploaded);

    // Without upload, the outputs stay unloaded; outputs not on the device are not reloaded.
    ReloadAllProceduralMaterials(true, false);
    EXPECT_EQ(flat->GetUploadState(), kProceduralNothingUploaded);
    EXPECT_EQ(flat->GetUploadParameters(), TextureParameters());
    ReloadAllProceduralMaterials(true, true);
    EXPECT_EQ(flat->GetUploadState(), kProceduralNothingUploaded);
}
