// Display lists of the threaded device: recorded once, called with each call's values.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
size_t Count(const std::vector<std::string>& calls, const std::string& call)
{
    return size_t(std::count(calls.begin(), calls.end(), call));
}

// Runs each case on a render-thread client and on one without a render thread, where lists
// run directly on the calling thread.
class ThreadedDisplayListTest : public ::testing::TestWithParam<uint32_t>
{
protected:
    ThreadedRecording device{GetParam()};
    GfxDeviceClient& client = device.client();
    ScopedTestShaderAccess shaders;
};

INSTANTIATE_TEST_SUITE_P(Clients, ThreadedDisplayListTest,
                         ::testing::Values(uint32_t(kGfxCreateThreaded), uint32_t(0)),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return info.param != 0 ? "RenderThread" : "CallingThread";
                         });

TEST_P(ThreadedDisplayListTest, RecordingThatUploadsIsDrawnOnceAndNotKept)
{
    client.BeginRecordingDisplayList();
    const uint8_t pixels[16] = {1, 2, 3};
    client.UploadTexture2D(3, kTexDim2D, pixels, sizeof(pixels), 2, 2, TextureFormat(4), 1, 0, 0);
    client.SetColor(ColorRGBAf(1, 0, 1, 1));
    GfxDisplayList* list = reinterpret_cast<GfxDisplayList*>(&client);
    EXPECT_FALSE(client.EndRecordingDisplayList(list, nullptr));
    EXPECT_EQ(list, nullptr);
    device.Sync();
    EXPECT_EQ(Count(device.Calls(), "SetColor (1,0,1,1)"), 1u);
}

TEST_P(ThreadedDisplayListTest, CallsRenderWithEachCallsValues)
{
    ColorRGBAf global(0.5f, 0.5f, 0.5f, 1);
    GfxPatchInfo source;
    source.nameID = 4;
    source.source = ShaderPropertyLookup::kSourceGlobal;
    source.value = &global;
    GfxPatchInfo notFound;
    notFound.nameID = 5;
    notFound.source = ShaderPropertyLookup::kSourceNotFound;
    GfxPatchInfo material;
    material.source = ShaderPropertyLookup::kSourceMaterial;
    GfxPatchInfo blendSources[1] = {notFound};
    GfxPatchInfo materialSources[5] = {source, material, material, material, notFound};

    client.BeginRecordingDisplayList();
    client.RecordSetColor(global, &source);
    client.RecordSetMaterial(global, ColorRGBAf(0, 0, 1, 1), ColorRGBAf(), ColorRGBAf(), 2.0f, materialSources);
    client.RecordSetBlendState(client.CreateBlendState(GfxBlendState()), blendSources);
    GfxDisplayList* list = nullptr;
    MapPropertyLookup sheet;
    sheet.globalFloats[5] = 0.75f;
    ASSERT_TRUE(client.EndRecordingDisplayList(list, &sheet));
    global = ColorRGBAf(0.25f, 0, 0, 1);
    sheet.globalFloats[5] = 0.125f;
    list->Call(&sheet);
    list->Call(nullptr);
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    EXPECT_EQ(Count(calls, "SetColor (0.5,0.5,0.5,1)"), 1u);
    EXPECT_EQ(Count(calls, "SetColor (0.25,0,0,1)"), 2u);
    EXPECT_EQ(Count(calls, "SetMaterial (0.5,0.5,0.5,1)(0,0,1,1)(0,0,0,0)(0,0,0,0) 0.75"), 1u);
    EXPECT_EQ(Count(calls, "SetMaterial (0.25,0,0,1)(0,0,1,1)(0,0,0,0)(0,0,0,0) 0.125"), 1u);
    // Not found in the call's properties: the float reads as 0.
    EXPECT_EQ(Count(calls, "SetMaterial (0.25,0,0,1)(0,0,1,1)(0,0,0,0)(0,0,0,0) 0"), 1u);
    EXPECT_EQ(Count(calls, "SetBlendState blend1 0.75"), 1u);
    EXPECT_EQ(Count(calls, "SetBlendState blend1 0"), 1u);
    list->Unref();
}

TEST_P(ThreadedDisplayListTest, MissingProgramValuesReadAsDefaults)
{
    // Names of their own: a raw index could be a name another test registered, even a built-in matrix.
    const int32_t floatName = PropertyNameToIndex("_DisplayListMissingFloat");
    const int32_t matrixName = PropertyNameToIndex("_DisplayListMissingMatrix");
    ASSERT_NE(floatName, -1);
    ASSERT_NE(matrixName, -1);
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 1, floatName, -1, nullptr);
    params.AddMatrixParam(1, 0, matrixName, 4, 4, -1, nullptr);
    TestGpuProgram program(kShaderVertex);
    TestSubProgram sub{&program, &params};
    Veltrace::SubProgram* programs[kShaderTypeCount] = {};
    programs[kShaderVertex] = AsSubProgram(sub);
    MapPropertyLookup empty;

    client.BeginRecordingDisplayList();
    client.SetShadersMainThread(programs, AsSheet(empty));
    GfxDisplayList* list = nullptr;
    MapPropertyLookup sheet;
    sheet.globalFloats[floatName] = 3.0f;
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = 9.0f;
    sheet.globalMatrices[matrixName] = m;
    ASSERT_TRUE(client.EndRecordingDisplayList(list, &sheet));
    device.Sync();
    std::vector<uint8_t> values = device.real().lastValues[kShaderVertex];
    ASSERT_EQ(values.size(), 16u + 68u);
    float f;
    std::memcpy(&f, values.data(), 4);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(std::memcmp(values.data() + 16 + 4, m.GetPtr(), 64), 0);

    list->Call(&empty);
    device.Sync();
    values = device.real().lastValues[kShaderVertex];
    std::memcpy(&f, values.data(), 4);
    EXPECT_EQ(f, 0.0f) << "a missing float is 0";
    EXPECT_EQ(std::memcmp(values.data() + 16 + 4, Matrix4x4f::identity.GetPtr(), 64), 0)
        << "a missing matrix is the identity";
    EXPECT_TRUE(client.IsShaderActive(kShaderVertex));
    list->Unref();
}

TEST_P(ThreadedDisplayListTest, CallingAListLeavesItsFogOnTheClient)
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = 1;
    fog.end = 9;
    float density = 0.5f;
    GfxPatchInfo fogSources[4];
    fogSources[3].nameID = 6;
    fogSources[3].source = ShaderPropertyLookup::kSourceGlobal;
    fogSources[3].value = &density;

    client.BeginRecordingDisplayList();
    client.RecordEnableFog(fog, fogSources);
    GfxDisplayList* enables = nullptr;
    ASSERT_TRUE(client.EndRecordingDisplayList(enables, nullptr));
    client.BeginRecordingDisplayList();
    client.DisableFog();
    GfxDisplayList* disables = nullptr;
    ASSERT_TRUE(client.EndRecordingDisplayList(disables, nullptr));

    EXPECT_EQ(client.GetFogParams().mode, kFogDisabled);
    density = 0.25f;
    enables->Call(nullptr);
    EXPECT_EQ(client.GetFogParams().mode, kFogLinear);
    EXPECT_EQ(client.GetFogParams().end, 9.0f);
    EXPECT_EQ(client.GetFogParams().density, 0.25f) << "the recorded fog with its patches applied";
    disables->Call(nullptr);
    EXPECT_EQ(client.GetFogParams().mode, kFogDisabled);
    device.Sync();
    EXPECT_EQ(Count(device.Calls(), "EnableFog 1 (0,0,0,0) 1 9 0.25"), 1u);
    enables->Unref();
    disables->Unref();
}

TEST_P(ThreadedDisplayListTest, AFifthNestingLevelIsRefused)
{
    GfxDisplayList* lists[5] = {};
    LogCapture log;
    for (int level = 0; level < 5; ++level)
    {
        client.BeginRecordingDisplayList();
        client.SetLODFade(float(level));
        if (level > 0)
            lists[level - 1]->Call(nullptr);
        ASSERT_TRUE(client.EndRecordingDisplayList(lists[level], nullptr));
    }
    device.Sync();
    EXPECT_TRUE(log.Contains("Display list calls nest deeper than 4 levels; the call is skipped"));
    // The four-level list ran whole once; the five-level one ran without its innermost list.
    EXPECT_EQ(Count(device.Calls(), "SetLODFade 4"), 1u);
    EXPECT_EQ(Count(device.Calls(), "SetLODFade 0"), 4u);
    for (GfxDisplayList* list : lists)
        list->Unref();
}

TEST_P(ThreadedDisplayListTest, AReleasedListLivesUntilItsPendingCallsRan)
{
    client.BeginRecordingDisplayList();
    client.SetColor(ColorRGBAf(0, 0.5f, 0, 1));
    GfxDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecordingDisplayList(list, nullptr));
    list->Call(nullptr);
    list->Unref();
    device.Sync();
    EXPECT_EQ(Count(device.Calls(), "SetColor (0,0.5,0,1)"), 2u);
}
TEST_P(ThreadedDisplayListTest, AListItCallsLivesAsLongAsTheCaller)
{
    client.BeginRecordingDisplayList();
    client.SetLODFade(7);
    GfxDisplayList* inner = nullptr;
    ASSERT_TRUE(client.EndRecordingDisplayList(inner, nullptr));
    client.BeginRecordingDisplayList();
    inner->Call(nullptr);
    GfxDisplayList* outer = nullptr;
    ASSERT_TRUE(client.EndRecordingDisplayList(outer, nullptr));
    inner->Unref();
    for (int call = 0; call < 3; ++call)
        outer->Call(nullptr);
    outer->Unref();
    device.Sync();
    // Recorded once, the outer list's own recording call, then three calls.
    EXPECT_EQ(Count(device.Calls(), "SetLODFade 7"), 5u);
}

} // namespace
