// Reflection-probe capture and filtering on the real OpenGL ES device (llvmpipe), with the data
// builder's own cube shaders found by name: the update queue's time slicing, the filtered
// chain, the face directions, the texture pool and what happens without the filter shaders.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/ReflectionProbe.h"
#include "Runtime/GI/ReflectionProbeCapture.h"
#include "Runtime/GI/ReflectionProbeFiltering.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr const char* kFilterMissing = "Reflection probe filtering needs the shaders";

std::string ReadShaderSource(const char* fileName)
{
    std::ifstream stream(GetBuiltinShaderSourceFolder() + "/" + fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Distinct colours per face, so a face sampled in the wrong direction shows.
const uint8_t kFaceColors[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};

class ReflectionProbeCapture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Objects.Begin();
        CreateTempRenderTexturePool();
        m_PreviousMapper = OptionalManagerByIndex(kScriptMapper);
        m_Mapper = NewMapper();
        SetManagerByIndex(kScriptMapper, m_Mapper);
        const struct
        {
            const char* file;
            const char* name;
        } shaders[] = {{"CubeCopy.shader", "Hidden/CubeCopy"},
                       {"CubeBlur.shader", "Hidden/CubeBlur"},
                       {"CubeBlend.shader", "Hidden/CubeBlend"},
                       {"Internal-BlitCopy.shader", "Hidden/BlitCopy"}};
        for (const auto& entry : shaders)
        {
            const std::string text = ReadShaderSource(entry.file);
            ASSERT_FALSE(text.empty()) << entry.file;
            Shader* shader = MakeRegisteredShader(text);
            ASSERT_NE(shader, nullptr) << entry.file;
            ASSERT_TRUE(shader->IsSupported()) << entry.file;
            m_Shaders.push_back(shader);
            m_Mapper->AddShader(shader, entry.name);
        }
        m_PreviousQuality = OptionalManagerByIndex(kQualitySettings);
        Object* quality = Object::Produce(ClassID(QualitySettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Made.push_back(quality);
        QualitySettings& settings = *static_cast<QualitySettings*>(quality);
        settings.Reset();
        for (QualitySetting& level : settings.GetLevelsForWriting())
            level.realtimeReflectionProbes = true;
        SetManagerByIndex(kQualitySettings, quality);
        m_Manager = new ReflectionProbes();
    }
    void TearDown() override
    {
        delete m_Manager;
        CleanupReflectionProbeFilterMaterials();
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        SetManagerByIndex(kQualitySettings, m_PreviousQuality);
        SetManagerByIndex(kScriptMapper, m_PreviousMapper);
        for (Object* object : m_Made)
            DestroySingleObject(object);
        DestroySingleObject(m_Mapper);
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        m_Objects.End();
        GLESDeviceTest::TearDown();
    }
    ScriptMapper* NewMapper()
    {
        ScriptMapper* mapper =
            static_cast<ScriptMapper*>(ConstructObject<ScriptMapper>(kMemBaseObject, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(mapper);
        UnlockObjectCreation();
        return mapper;
    }
    static ReflectionProbe SolidProbe(int resolution)
    {
        ReflectionProbe probe;
        probe.mode = kReflectionProbeRealtime;
        probe.resolution = resolution;
        probe.clearFlags = 2; // solid colour: nothing of the scene is needed
        probe.cullingMask = 0;
        probe.backgroundColor = ColorRGBAf(0.8f, 0.4f, 0.2f, 0.0f);
        return probe;
    }
    RenderTexture* MakeCube(int size)
    {
        ReflectionProbe probe = SolidProbe(size);
        RenderTexture* texture = CreateProbeTexture(probe, "test cube");
        m_Made.push_back(texture);
        return texture;
    }
    void PaintFaces(RenderTexture* cube)
    {
        for (int face = 0; face < 6; ++face)
        {
            ASSERT_TRUE(RenderTexture::SetActive(cube, 0, face));
            const uint8_t* c = kFaceColors[face];
            device->Clear(kGfxClearAll, ColorRGBAf(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f), 1.0f, 0);
        }
        RenderTexture::SetActive(nullptr);
    }
    // The pixel at the centre of one face and mip.
    std::vector<int> FaceCentre(RenderTexture* cube, int mip, int face)
    {
        const int side = std::max(1, cube->GetWidth() >> mip);
        EXPECT_TRUE(RenderTexture::SetActive(cube, mip, face));
        const std::vector<uint8_t> pixels = ReadPixels(side, side);
        RenderTexture::SetActive(nullptr);
        const size_t at = (size_t(side / 2) * size_t(side) + size_t(side / 2)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    static void ExpectColor(const std::vector<int>& got, const uint8_t* want, int tolerance, const char* what)
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(got[size_t(c)] - int(want[c])), tolerance) << what << " channel " << c << " is "
                                                                         << got[size_t(c)];
    }
    bool HasMips() const
    {
        return GetGraphicsCaps().hasMipMappedRenderTextures && GetGraphicsCaps().shaderLevel > 20;
    }

    CameraTestObjects m_Objects;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_PreviousMapper = nullptr;
    Object* m_PreviousQuality = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<Object*> m_Made;
    ReflectionProbes* m_Manager = nullptr;
};
} // namespace

TEST(ReflectionProbeRoughness, MipsSampleTheLevelsOfTheRoughnessCurve)
{
    const struct
    {
        int mip, lastMip, size;
        float level;
    } rows[] = {
        {1, 7, 128, 2.727f}, // t = 1/7, x = 13.8
        {4, 7, 128, 5.728f}, // x = 110.6, between 2^6 and 2^7
        {7, 7, 128, 7.0f},   // the 1-pixel mip
        {1, 4, 16, 1.0f},    // x = 4 exactly
        {6, 8, 256, 7.299f}, // x = 0.6495 * 512 = 332.6: the search starts at 2^8
    };
    for (const auto& row : rows)
        EXPECT_NEAR(ComputeProbeRoughnessLevel(row.mip, row.lastMip, row.size), row.level, 0.01f)
            << "mip " << row.mip << " of " << row.size;
}

TEST_F(ReflectionProbeCapture, TheFilteredChainKeepsTheRenderAndBlursAcrossFacesDeeper)
{
    if (!HasMips())
        GTEST_SKIP() << "the device makes no mipmapped render textures";
    RenderTexture* a = MakeCube(16);
    RenderTexture* b = MakeCube(16);
    ASSERT_TRUE(a->IsCreated());
    PaintFaces(a);
    EXPECT_EQ(ConvolveCubemap(a, b, 63, 1, 1, false), 0);
    EXPECT_EQ(ConvolveCubemap(a, b, 63, 2, -1, true), 1);
    for (int face = 0; face < 6; ++face)
    {
        ExpectColor(FaceCentre(a, 0, face), kFaceColors[face], 1, "mip 0");
        // Mip 1 reads level 1: a blur of the face's own colour at its centre.
        ExpectColor(FaceCentre(a, 1, face), kFaceColors[face], 24, "mip 1");
    }
    // The 1-pixel mip mixes in the neighbouring faces.
    const std::vector<int> last = FaceCentre(a, 4, 0);
    EXPECT_GT(last[1] + last[2], 60) << "+X's last mip shows no green or blue of its neighbours";
    EXPECT_LT(last[0], 250);
}

TEST_F(ReflectionProbeCapture, BlendingCopiesEveryFaceToTheSameFace)
{
    RenderTexture* source = MakeCube(16);
    RenderTexture* target = MakeCube(16);
    PaintFaces(source);
    EXPECT_EQ(BlendCubemap(source, source, 1.0f, target), 1);
    for (int face = 0; face < 6; ++face)
        ExpectColor(FaceCentre(target, 0, face), kFaceColors[face], 2, "copied face");
}

TEST_F(ReflectionProbeCapture, TimeSlicingSpreadsAnUpdateOverItsFrames)
{
    const struct
    {
        int mode;
        int frames;
    } rows[] = {{kProbeTimeSlicingIndividualFaces, 8}, {kProbeTimeSlicingAllFacesAtOnce, 3}, {kProbeTimeSlicingNone, 1}};
    for (const auto& row : rows)
    {
        ReflectionProbe probe = SolidProbe(16);
        m_Manager->AddProbe(probe);
        m_Manager->RequestRender(probe, row.mode, 0, false);
        EXPECT_TRUE(probe.pending);
        int frames = 0;
        while (probe.pending && frames < 20)
        {
            m_Manager->ProcessUpdateQueue();
            ++frames;
        }
        EXPECT_EQ(frames, row.frames) << "mode " << row.mode;
        EXPECT_TRUE(probe.hasRealtimeResult) << "mode " << row.mode;
        RenderTexture* result = PPtr<RenderTexture>(probe.realtimeTexture).Get();
        ASSERT_NE(result, nullptr);
        const uint8_t background[3] = {204, 102, 51};
        for (int face = 0; face < 6; ++face)
            ExpectColor(FaceCentre(result, 0, face), background, 2, "captured face");
        ASSERT_EQ(m_Manager->GetCubeEntries().size(), 1u);
        EXPECT_EQ(m_Manager->GetCubeEntries()[0].texture, result->GetTextureID());
        m_Manager->RemoveProbe(probe);
        DestroySingleObject(result);
    }
}

TEST_F(ReflectionProbeCapture, AnUnforcedRequestWhilePendingAnswersTheEarlierFrame)
{
    ReflectionProbe probe = SolidProbe(8);
    m_Manager->AddProbe(probe);
    m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    probe.requestFrame = 41; // as if asked in an earlier frame
    EXPECT_EQ(m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, 0, false), 41);
    EXPECT_EQ(m_Manager->GetQueuedStepCount(), 3u);
    // Forced: the earlier steps go, the new ones replace them.
    m_Manager->RequestRender(probe, kProbeTimeSlicingIndividualFaces, 0, true);
    EXPECT_EQ(m_Manager->GetQueuedStepCount(), 8u);
    m_Manager->RemoveProbe(probe);
    EXPECT_EQ(m_Manager->GetQueuedStepCount(), 0u);
}

TEST_F(ReflectionProbeCapture, WithRealtimeProbesOffQueuedStepsStay)
{
    for (QualitySetting& level : GetQualitySettings().GetLevelsForWriting())
        level.realtimeReflectionProbes = false;
    ReflectionProbe probe = SolidProbe(8);
    m_Manager->AddProbe(probe);
    m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    EXPECT_FALSE(m_Manager->ProcessUpdateQueue());
    EXPECT_EQ(m_Manager->GetQueuedStepCount(), 3u);
    m_Manager->RemoveProbe(probe);
}

TEST_F(ReflectionProbeCapture, ProbesUpdatedOneAfterTheOtherShareOnePooledPair)
{
    ReflectionProbe first = SolidProbe(8), second = SolidProbe(8);
    m_Manager->AddProbe(first);
    m_Manager->AddProbe(second);
    // Time-sliced updates run one after the other.
    m_Manager->RequestRender(first, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    m_Manager->RequestRender(second, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    for (int frame = 0; frame < 6; ++frame)
        m_Manager->ProcessUpdateQueue();
    EXPECT_FALSE(first.pending || second.pending);
    EXPECT_EQ(m_Manager->GetTexturePairCount(), 1u);
    // An immediate update while a time-sliced one holds the pair needs its own.
    m_Manager->RequestRender(first, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    m_Manager->ProcessUpdateQueue();
    m_Manager->RequestRender(second, kProbeTimeSlicingNone, 0, false);
    m_Manager->ProcessUpdateQueue();
    EXPECT_EQ(m_Manager->GetTexturePairCount(), 2u);
    m_Manager->ProcessUpdateQueue();
    EXPECT_FALSE(first.pending || second.pending);
    // A different resolution never takes a pair made for another.
    ReflectionProbe larger = SolidProbe(16);
    EXPECT_NE(ComputeProbeTextureKey(larger).hashData.u64[0], ComputeProbeTextureKey(first).hashData.u64[0]);
    m_Manager->RemoveProbe(first);
    m_Manager->RemoveProbe(second);
    for (InstanceID id : {first.realtimeTexture, second.realtimeTexture})
        if (Object* texture = PPtr<Object>(id).Get())
            DestroySingleObject(texture);
}

TEST_F(ReflectionProbeCapture, WithoutTheFilterShadersAProbeIsNotFinishedAndThatIsToldOnce)
{
    ScriptMapper* empty = NewMapper();
    SetManagerByIndex(kScriptMapper, empty);
    CleanupReflectionProbeFilterMaterials();
    ReflectionProbe probe = SolidProbe(8);
    m_Manager->AddProbe(probe);
    LogCapture log;
    for (int request = 0; request < 2; ++request)
    {
        m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, 0, false);
        for (int frame = 0; frame < 3; ++frame)
            m_Manager->ProcessUpdateQueue();
        EXPECT_FALSE(probe.hasRealtimeResult);
        EXPECT_FALSE(probe.pending) << "a probe that cannot finish must not block its next request";
    }
    int told = 0;
    for (const auto& message : log.messages)
        told += message.find(kFilterMissing) != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << log.console;
    m_Manager->RebuildProbeData();
    ASSERT_EQ(m_Manager->GetCubeEntries().size(), 1u);
    EXPECT_EQ(m_Manager->GetCubeEntries()[0].texture, GetBlackCubeTextureID());
    m_Manager->RemoveProbe(probe);
    SetManagerByIndex(kScriptMapper, m_Mapper);
    DestroySingleObject(empty);
}

TEST_F(ReflectionProbeCapture, AProbeOfAnUnknownTypeGetsNoSlot)
{
    ReflectionProbe cube = SolidProbe(8), unknown = SolidProbe(8);
    unknown.type = 7;
    m_Manager->AddProbe(unknown);
    m_Manager->AddProbe(cube);
    m_Manager->RebuildProbeData();
    EXPECT_EQ(unknown.slot, -1);
    EXPECT_EQ(cube.slot, 0);
    ASSERT_EQ(m_Manager->GetCubeEntries().size(), 1u);
    EXPECT_EQ(m_Manager->GetCubeEntries()[0].boxCenter, cube.position + cube.boxOffset);
    m_Manager->RemoveProbe(unknown);
    m_Manager->RemoveProbe(cube);
}

TEST_F(ReflectionProbeCapture, DecodeValuesFollowTheTextureKindAndIntensity)
{
    RenderTexture* rgbm = MakeCube(8);
    rgbm->SetUsageMode(2);
    ReflectionProbe custom = SolidProbe(8), bare = SolidProbe(8);
    custom.mode = kReflectionProbeCustom;
    custom.customTexture = rgbm->GetInstanceID();
    custom.intensity = 0.5f;
    bare.mode = kReflectionProbeBaked;
    bare.intensity = 0.5f;
    m_Manager->AddProbe(custom);
    m_Manager->AddProbe(bare);
    m_Manager->SetDefaultReflection(nullptr, 1.0f);
    ASSERT_EQ(m_Manager->GetCubeEntries().size(), 2u);
    // RGBM in gamma space scales by 5; without a texture the plain kind at intensity 1.
    EXPECT_EQ(m_Manager->GetCubeEntries()[size_t(custom.slot)].hdrDecode, Vector4f(2.5f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_Manager->GetCubeEntries()[size_t(bare.slot)].hdrDecode, Vector4f(1.0f, 0.01f, 0.0f, 0.0f));
    m_Manager->RemoveProbe(custom);
    m_Manager->RemoveProbe(bare);
}

TEST_F(ReflectionProbeCapture, AProbeOfAnUnknownModeIsLoggedAndShowsTheBlackCube)
{
    ReflectionProbe probe = SolidProbe(8);
    probe.mode = 7;
    probe.intensity = 0.5f;
    LogCapture log;
    m_Manager->AddProbe(probe);
    m_Manager->SetDefaultReflection(nullptr, 1.0f);
    ASSERT_EQ(m_Manager->GetCubeEntries().size(), 1u);
    EXPECT_TRUE(log.Contains("Unknown probe mode: 7"));
    EXPECT_EQ(m_Manager->GetCubeEntries()[size_t(probe.slot)].texture, GetBlackCubeTextureID());
    EXPECT_EQ(m_Manager->GetCubeEntries()[size_t(probe.slot)].hdrDecode, Vector4f(1.0f, 0.01f, 0.0f, 0.0f));
    m_Manager->RemoveProbe(probe);
}

TEST_F(ReflectionProbeCapture, AProbeFinishedIntoATargetLeavesNoRealtimeTextureAndIsNotPending)
{
    RenderTexture* target = MakeCube(16);
    ReflectionProbe probe = SolidProbe(16);
    m_Manager->AddProbe(probe);
    m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, target->GetInstanceID(), false);
    for (int frame = 0; frame < 3; ++frame)
        m_Manager->ProcessUpdateQueue();
    EXPECT_FALSE(probe.pending);
    EXPECT_EQ(probe.realtimeTexture, 0);
    const uint8_t background[3] = {204, 102, 51};
    ExpectColor(FaceCentre(target, 0, 2), background, 2, "target face");
    // Not pending, so the next request schedules again.
    m_Manager->RequestRender(probe, kProbeTimeSlicingAllFacesAtOnce, 0, false);
    EXPECT_EQ(m_Manager->GetQueuedStepCount(), 3u);
    m_Manager->RemoveProbe(probe);
}

TEST_F(ReflectionProbeCapture, APlanarProbeRendersOnceIntoAFlatTexture)
{
    ReflectionProbe probe = SolidProbe(16);
    probe.type = kReflectionProbePlanar;
    probe.backgroundColor = ColorRGBAf(0.2f, 0.6f, 1.0f, 0.0f);
    RenderTexture* target = CreateProbeTexture(probe, "planar");
    m_Made.push_back(target);
    Camera* camera = CreateProbeCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_TRUE(RenderProbe(*camera, target, &probe, 63, false));
    ASSERT_TRUE(RenderTexture::SetActive(target));
    const std::vector<uint8_t> pixels = ReadPixels(16, 16);
    RenderTexture::SetActive(nullptr);
    const uint8_t background[3] = {51, 153, 255};
    ExpectColor({pixels[8 * 16 * 4 + 32], pixels[8 * 16 * 4 + 33], pixels[8 * 16 * 4 + 34]}, background, 2, "planar");
    EXPECT_FALSE(IsRenderingReflectionProbe());
    DestroyObjectImmediate(&camera->GetGameObject());
}
