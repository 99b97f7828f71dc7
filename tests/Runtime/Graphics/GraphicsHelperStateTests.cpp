// Fixed-function state with property references: resolved for the direct operations, handed
// with their sources to the recording operations while the device records.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/Graphics/GraphicsHelperState.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
struct Call
{
    const char* what;
    std::vector<float> values;
    std::vector<GfxPatchInfo> patches;
};

class StateRecordingDevice : public GfxDeviceNull
{
public:
    void SetBlendState(const DeviceBlendState*, float alphaRef) override { calls.push_back({"SetBlendState", {alphaRef}, {}}); }
    void RecordSetBlendState(const DeviceBlendState*, const GfxPatchInfo* patches) override
    {
        calls.push_back({"RecordSetBlendState", {}, {patches[0]}});
    }
    void SetMaterial(const ColorRGBAf& a, const ColorRGBAf& d, const ColorRGBAf& s, const ColorRGBAf& e,
                     float shininess) override
    {
        calls.push_back({"SetMaterial", {a.r, d.g, s.b, e.a, shininess}, {}});
    }
    void RecordSetMaterial(const ColorRGBAf& a, const ColorRGBAf& d, const ColorRGBAf& s, const ColorRGBAf& e,
                           float shininess, const GfxPatchInfo* patches) override
    {
        calls.push_back({"RecordSetMaterial", {a.r, d.g, s.b, e.a, shininess}, {patches, patches + 5}});
    }
    void SetColor(const ColorRGBAf& c) override { calls.push_back({"SetColor", {c.r, c.g, c.b, c.a}, {}}); }
    void RecordSetColor(const ColorRGBAf& c, const GfxPatchInfo* patches) override
    {
        calls.push_back({"RecordSetColor", {c.r, c.g, c.b, c.a}, {patches[0]}});
    }
    void EnableFog(const GfxFogParams& fog) override
    {
        calls.push_back({"EnableFog", {float(fog.mode), fog.color.g, fog.start, fog.end, fog.density}, {}});
    }
    void RecordEnableFog(const GfxFogParams& fog, const GfxPatchInfo* patches) override
    {
        calls.push_back(
            {"RecordEnableFog", {float(fog.mode), fog.color.g, fog.start, fog.end, fog.density}, {patches, patches + 4}});
    }
    std::vector<Call> calls;
};

class GraphicsHelperStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = ActiveGraphicsDevice();
        SetActiveGraphicsDevice(&device);
        global.properties = ORVEX_NEW(Veltrace::PropertySheet, kMemShader)();
        sheet = ORVEX_NEW(Veltrace::PropertySheet, kMemShader)();
        sheet->SetVector(colorName, 0.25f, 0.5f, 0.75f, 1.0f);
        sheet->SetFloat(cutoffName, 0.4f);
        global.properties->SetFloat(fogStartName, 3.0f);
    }
    void TearDown() override
    {
        sheet->Release(kMemShader);
        global.properties->Release(kMemShader);
        SetActiveGraphicsDevice(m_Previous);
    }
    static Veltrace::StateValue Constant(float value)
    {
        Veltrace::StateValue result;
        result.value = value;
        return result;
    }
    static Veltrace::StateValue Bound(int32_t property)
    {
        Veltrace::StateValue result;
        result.property = property;
        return result;
    }
    static Veltrace::StateColor BoundColor(int32_t property)
    {
        Veltrace::StateColor result;
        result.colorProperty = property;
        return result;
    }

    StateRecordingDevice device;
    GlobalShaderState global;
    Veltrace::PropertySheet* sheet = nullptr;
    const int32_t colorName = PropertyNameToIndex("_StateTestColor");
    const int32_t cutoffName = PropertyNameToIndex("_StateTestCutoff");
    const int32_t fogStartName = PropertyNameToIndex("_StateTestFogStart");
    const int32_t missingName = PropertyNameToIndex("_StateTestMissing");

private:
    GfxDevice* m_Previous = nullptr;
};

TEST_F(GraphicsHelperStateTest, DirectOperationsGetResolvedValues)
{
    ApplyBlendState(nullptr, Bound(cutoffName), sheet, global);
    ApplyColorState(BoundColor(colorName), sheet, global);
    Veltrace::StateColor plain;
    plain.Set(1, 2, 3, 4);
    ApplyMaterialState(BoundColor(colorName), BoundColor(colorName), plain, plain, Constant(8), sheet, global);
    ApplyFogState(1, BoundColor(colorName), Bound(fogStartName), Constant(10), Constant(0.5f), sheet, global);
    ASSERT_EQ(device.calls.size(), 4u);
    EXPECT_STREQ(device.calls[0].what, "SetBlendState");
    EXPECT_FLOAT_EQ(device.calls[0].values[0], 0.4f);
    EXPECT_STREQ(device.calls[1].what, "SetColor");
    EXPECT_EQ(device.calls[1].values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_STREQ(device.calls[2].what, "SetMaterial");
    EXPECT_EQ(device.calls[2].values, (std::vector<float>{0.25f, 0.5f, 3.0f, 4.0f, 8.0f}));
    EXPECT_STREQ(device.calls[3].what, "EnableFog");
    EXPECT_EQ(device.calls[3].values, (std::vector<float>{1.0f, 0.5f, 3.0f, 10.0f, 0.5f}));
}

TEST_F(GraphicsHelperStateTest, RecordingHandsTheReferencesOnUnresolved)
{
    device.SetIsRecording(true);
    ApplyBlendState(nullptr, Bound(cutoffName), sheet, global);
    Veltrace::StateColor plain;
    plain.Set(1, 2, 3, 4);
    ApplyMaterialState(BoundColor(colorName), plain, plain, BoundColor(missingName), Bound(fogStartName), sheet,
                       global);
    ApplyColorState(plain, sheet, global);
    ApplyFogState(2, BoundColor(colorName), Bound(fogStartName), Constant(10), Bound(missingName), sheet, global);
    device.SetIsRecording(false);
    ASSERT_EQ(device.calls.size(), 4u);

    EXPECT_STREQ(device.calls[0].what, "RecordSetBlendState");
    EXPECT_EQ(device.calls[0].patches[0].nameID, cutoffName);
    EXPECT_EQ(device.calls[0].patches[0].source, ShaderPropertyLookup::kSourceMaterial);
    ASSERT_NE(device.calls[0].patches[0].value, nullptr);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(device.calls[0].patches[0].value), 0.4f);

    const Call& material = device.calls[1];
    EXPECT_STREQ(material.what, "RecordSetMaterial");
    struct Expected
    {
        int32_t name;
        ShaderPropertyLookup::Source source;
    } expected[] = {{colorName, ShaderPropertyLookup::kSourceMaterial},
                    {-1, ShaderPropertyLookup::kSourceNoName},
                    {-1, ShaderPropertyLookup::kSourceNoName},
                    {missingName, ShaderPropertyLookup::kSourceNotFound},
                    {fogStartName, ShaderPropertyLookup::kSourceGlobal}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(material.patches[size_t(i)].nameID, expected[i].name) << i;
        EXPECT_EQ(material.patches[size_t(i)].source, expected[i].source) << i;
    }
    // A global value is read again at replay: the patch points at the global sheet's value.
    EXPECT_FLOAT_EQ(*static_cast<const float*>(material.patches[4].value), 3.0f);
    EXPECT_EQ(material.patches[3].value, nullptr);
    EXPECT_FLOAT_EQ(material.values[0], 0.25f);

    EXPECT_STREQ(device.calls[2].what, "RecordSetColor");
    EXPECT_EQ(device.calls[2].patches[0].source, ShaderPropertyLookup::kSourceNoName);
    EXPECT_EQ(device.calls[2].values, (std::vector<float>{1, 2, 3, 4}));

    const Call& fog = device.calls[3];
    EXPECT_STREQ(fog.what, "RecordEnableFog");
    EXPECT_EQ(fog.values[0], 2.0f);
    EXPECT_EQ(fog.patches[0].nameID, colorName);
    EXPECT_EQ(fog.patches[1].source, ShaderPropertyLookup::kSourceGlobal);
    EXPECT_EQ(fog.patches[2].source, ShaderPropertyLookup::kSourceNoName);
    EXPECT_EQ(fog.patches[3].source, ShaderPropertyLookup::kSourceNotFound);
}
} // namespace
