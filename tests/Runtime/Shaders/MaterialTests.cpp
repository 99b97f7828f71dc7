// Materials on the null device: sheets built from shader defaults and saved values, the
// colour-space rule, queues, shader changes, keywords, copies, renderer instances, hashes.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
int32_t Name(const char* text)
{
    return PropertyNameToIndex(text);
}

Vector4f SheetVector(const Material& material, const char* name)
{
    const Veltrace::PropertySheet* sheet = material.GetPropertySheet();
    if (sheet == nullptr)
        return Vector4f(-1, -1, -1, -1);
    auto found = sheet->GetVectors().find(Name(name));
    return found != sheet->GetVectors().end() ? found->second : Vector4f(-1, -1, -1, -1);
}

const char kOtherShader[] = "Shader \"T/Other\" { Properties { _Tint (\"t\", Color) = (0,0,1,1) } "
                            "SubShader { Pass { } } }";
} // namespace

TEST_F(MaterialTest, ASheetStartsFromTheShaderDefaultsAndSavesThemWithoutTextureCompanions)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    EXPECT_STREQ("T/Mat", material->GetName());
    EXPECT_EQ(PPtr<Shader>(shader), material->GetShaderPPtr());
    ASSERT_NE(nullptr, material->GetPropertySheet());
    EXPECT_EQ(material, material->GetPropertySheet()->GetOwner());

    const OrvexPropertySheet& saved = material->GetSavedProperties();
    ASSERT_EQ(1u, saved.m_Colors.count(Name("_Color")));
    EXPECT_FLOAT_EQ(0.5f, saved.m_Colors.at(Name("_Color")).g);
    EXPECT_FLOAT_EQ(0.25f, saved.m_Floats.at(Name("_Glossy")));
    ASSERT_EQ(1u, saved.m_TexEnvs.count(Name("_MainTex")));
    EXPECT_FLOAT_EQ(1.0f, saved.m_TexEnvs.at(Name("_MainTex")).m_Scale.x);
    EXPECT_EQ(0, saved.m_TexEnvs.at(Name("_MainTex")).m_Texture.GetInstanceID());
    // The texture's scale-and-offset, texel-size and decode vectors stay out of the saved colours.
    for (const char* companion : {"_MainTex_ST", "_MainTex_TexelSize", "_MainTex_HDR"})
        EXPECT_EQ(0u, saved.m_Colors.count(Name(companion))) << companion;
    EXPECT_EQ(1u, saved.m_Colors.size());
    EXPECT_TRUE(material->HasProperty(Name("_MainTex")));
    EXPECT_FALSE(material->HasProperty(Name("_NotDeclaredAnywhere")));
    EXPECT_EQ(1, material->GetPassCount());
}

TEST_F(MaterialTest, LinearSpaceConvertsColourChannelsIntoTheSheetAndBackButNeverAlpha)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    {
        ScopedColorSpace linear(1);
        material->SetColor(Name("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
        const Vector4f inSheet = SheetVector(*material, "_Color");
        EXPECT_NEAR(0.214f, inSheet.x, 0.001f);
        EXPECT_NEAR(0.214f, inSheet.y, 0.001f);
        EXPECT_NEAR(0.214f, inSheet.z, 0.001f);
        EXPECT_FLOAT_EQ(0.5f, inSheet.w);
        const ColorRGBAf back = material->GetColor(Name("_Color"));
        EXPECT_NEAR(0.5f, back.r, 1e-4f);
        EXPECT_NEAR(0.5f, back.b, 1e-4f);
        EXPECT_FLOAT_EQ(0.5f, back.a);
        const ColorRGBAf& saved = material->GetSavedProperties().m_Colors.at(Name("_Color"));
        EXPECT_FLOAT_EQ(0.5f, saved.r);
        EXPECT_FLOAT_EQ(0.5f, saved.a);

        // Component 3 is alpha: the same value in the saved entry and in the sheet.
        material->SetColorComponent(Name("_Color"), 3, 0.3f);
        EXPECT_FLOAT_EQ(0.3f, SheetVector(*material, "_Color").w);
        EXPECT_FLOAT_EQ(0.3f, material->GetSavedProperties().m_Colors.at(Name("_Color")).a);
        material->SetColorComponent(Name("_Color"), 0, 0.5f);
        EXPECT_NEAR(0.214f, SheetVector(*material, "_Color").x, 0.001f);
        // Indices past alpha change nothing.
        material->SetColorComponent(Name("_Color"), 4, 0.9f);
        EXPECT_FLOAT_EQ(0.3f, material->GetSavedProperties().m_Colors.at(Name("_Color")).a);
    }
    ScopedColorSpace gamma(0);
    material->SetColor(Name("_Color"), ColorRGBAf(0.5f, 0.25f, 0.125f, 0.5f));
    const Vector4f inSheet = SheetVector(*material, "_Color");
    EXPECT_FLOAT_EQ(0.5f, inSheet.x);
    EXPECT_FLOAT_EQ(0.25f, inSheet.y);
    EXPECT_FLOAT_EQ(0.125f, inSheet.z);
    material->SetColorComponent(Name("_Color"), 3, 0.7f);
    EXPECT_FLOAT_EQ(0.7f, SheetVector(*material, "_Color").w);
    EXPECT_FLOAT_EQ(0.7f, material->GetSavedProperties().m_Colors.at(Name("_Color")).a);
}

TEST(MaterialColorSpace, TheConversionsFollowTheirPiecewiseFormulas)
{
    struct Case
    {
        float gamma;
        float linear;
    } const cases[] = {{0.0f, 0.0f}, {0.04045f, 0.04045f / 12.92f}, {0.5f, 0.21404f}, {1.0f, 1.0f}, {2.0f, 4.5948f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.linear, GammaToLinearSpace(c.gamma), 1e-4f) << c.gamma;
        EXPECT_NEAR(c.gamma, LinearToGammaSpace(c.linear), 2e-3f) << c.linear;
    }
    EXPECT_EQ(0.0f, LinearToGammaSpace(-1.0f));
    EXPECT_FLOAT_EQ(0.002f * 12.92f, LinearToGammaSpace(0.002f));
}

TEST_F(MaterialTest, UnknownNamesReadAsZeroAndUndeclaredWritesReachOnlyTheSheet)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    const ColorRGBAf unknown = material->GetColor(Name("_NeverSet"));
    EXPECT_EQ(0.0f, unknown.r);
    EXPECT_EQ(0.0f, unknown.a);
    EXPECT_EQ(0.0f, material->GetFloat(Name("_NeverSetFloat")));

    material->SetColor(Name("_Extra"), ColorRGBAf(1, 1, 1, 1));
    material->SetFloat(Name("_ExtraFloat"), 3.0f);
    EXPECT_FLOAT_EQ(1.0f, material->GetColor(Name("_Extra")).g);
    EXPECT_FLOAT_EQ(3.0f, material->GetFloat(Name("_ExtraFloat")));
    EXPECT_EQ(0u, material->GetSavedProperties().m_Colors.count(Name("_Extra")));
    // Lost at the next rebuild; declared values survive it.
    material->SetFloat(Name("_Glossy"), 0.75f);
    material->BuildProperties();
    EXPECT_FALSE(material->HasProperty(Name("_Extra")));
    EXPECT_FLOAT_EQ(0.75f, material->GetFloat(Name("_Glossy")));
}

TEST_F(MaterialTest, ACustomQueueOfZeroIsRealAndEveryNegativeMeansTheShaders)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    struct Case
    {
        int custom;
        int actual;
    } const cases[] = {{-1, 3001}, {-7, 3001}, {0, 0}, {2450, 2450}};
    for (const Case& c : cases)
    {
        material->SetCustomRenderQueue(c.custom);
        EXPECT_EQ(c.actual, material->GetActualRenderQueue()) << c.custom;
    }
    material->Reset();
    EXPECT_EQ(-1, material->GetCustomRenderQueue());
}

TEST_F(MaterialTest, ShaderChangesKeepTheSavedValuesOfPropertiesTheNewShaderLacks)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Shader* other = MakeShader(kOtherShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetFloat(Name("_Glossy"), 0.9f);

    // Null only forgets the shader: the sheet keeps the old shader's properties.
    material->SetShader(nullptr);
    EXPECT_TRUE(material->GetShaderPPtr().IsNull());
    EXPECT_TRUE(material->HasProperty(Name("_Glossy")));

    material->SetShader(other);
    EXPECT_FALSE(material->HasProperty(Name("_Glossy")));
    EXPECT_TRUE(material->HasProperty(Name("_Tint")));
    EXPECT_FALSE(material->IsPassCacheDirty());
    EXPECT_FLOAT_EQ(0.9f, material->GetSavedProperties().m_Floats.at(Name("_Glossy")));

    material->SetShader(shader);
    EXPECT_FLOAT_EQ(0.9f, material->GetFloat(Name("_Glossy")));
}

TEST_F(MaterialTest, EnablingAKeywordRewritesTheTextSortedAndAnEnabledOneChangesNothing)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetShaderKeywordsString("MAT_KW_C MAT_KW_A");
    material->UpdateHashes();
    material->EnableKeyword("MAT_KW_A");
    EXPECT_EQ("MAT_KW_C MAT_KW_A", material->GetShaderKeywordsString());
    EXPECT_FALSE(material->AreHashesDirty());

    material->EnableKeyword("MAT_KW_B");
    EXPECT_EQ("MAT_KW_A MAT_KW_B MAT_KW_C", material->GetShaderKeywordsString());
    EXPECT_TRUE(material->AreHashesDirty());
    std::vector<std::string> names;
    material->GetShaderKeywords(names);
    EXPECT_EQ((std::vector<std::string>{"MAT_KW_A", "MAT_KW_B", "MAT_KW_C"}), names);
}

// Notes the global keywords at the moment a pass hands its programs over.
class KeywordWatchingDevice : public GfxDeviceNull
{
public:
    void SetShadersMainThread(Veltrace::SubProgram* const programs[kShaderTypeCount],
                              const Veltrace::PropertySheet* properties) override
    {
        seen = GetGlobalShaderState().keywords;
        GfxDeviceNull::SetShadersMainThread(programs, properties);
    }
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override
    {
        seen = GetGlobalShaderState().keywords;
        GfxDeviceNull::SetShadersThreadable(programs, params, values);
    }
    ShaderKeywordSet seen;
};

TEST_F(MaterialTest, SetPassMergesTheKeywordsOnlyForTheCallAndCountsThePass)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->EnableKeyword("MAT_KW_PASS");
    const int index = GetShaderKeywordIndex("MAT_KW_PASS");
    GlobalShaderState& state = GetGlobalShaderState();
    ASSERT_FALSE(state.keywords.IsEnabled(index));
    const ShaderKeywordSet before = state.keywords;
    KeywordWatchingDevice device;
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(&device);
    material->SetFloat(Name("_Glossy"), 0.5f);
    EXPECT_TRUE(material->IsPassCacheDirty());
    EXPECT_NE(nullptr, material->SetPass(0, state));
    EXPECT_TRUE(device.seen.IsEnabled(index));
    EXPECT_EQ(device.GetFrameStats().GetPassCount(), 1);
    EXPECT_FALSE(material->IsPassCacheDirty());
    EXPECT_FALSE(material->AreHashesDirty());
    EXPECT_TRUE(state.keywords == before);
    // A pass the subshader does not have draws nothing.
    EXPECT_EQ(nullptr, material->SetPass(5, state));
    SetActiveGraphicsDevice(previous);
}

TEST_F(MaterialTest, EqualShaderKeywordsAndValuesGiveEqualCRCsWhateverTheName)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* a = Keep(Material::CreateMaterial(*shader, 0));
    Material* b = Keep(Material::CreateMaterial(*shader, 0));
    b->SetName("another name");
    a->SetFloat(Name("_Glossy"), 0.6f);
    a->SetColor(Name("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    b->SetColor(Name("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    b->SetFloat(Name("_Glossy"), 0.6f);
    EXPECT_EQ(a->ComputeCRC(), b->ComputeCRC());
    b->EnableKeyword("MAT_KW_CRC");
    EXPECT_NE(a->ComputeCRC(), b->ComputeCRC());
    a->EnableKeyword("MAT_KW_CRC");
    EXPECT_EQ(a->ComputeCRC(), b->ComputeCRC());
    a->SetTextureOffset(Name("_MainTex"), Vector2f(0.5f, 0.0f));
    EXPECT_NE(a->ComputeCRC(), b->ComputeCRC());
}

TEST_F(MaterialTest, TextureScaleOffsetAndComponentsReachTheSavedEntryAndTheSheet)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetTextureScale(Name("_MainTex"), Vector2f(2.0f, 3.0f));
    material->SetTextureOffset(Name("_MainTex"), Vector2f(0.25f, 0.5f));
    material->SetTextureEnvComponent(Name("_MainTex"), 3, 0.75f);
    const OrvexTexEnv& saved = material->GetSavedProperties().m_TexEnvs.at(Name("_MainTex"));
    EXPECT_FLOAT_EQ(2.0f, saved.m_Scale.x);
    EXPECT_FLOAT_EQ(3.0f, saved.m_Scale.y);
    EXPECT_FLOAT_EQ(0.25f, saved.m_Offset.x);
    EXPECT_FLOAT_EQ(0.75f, saved.m_Offset.y);
    const Vector4f st = SheetVector(*material, "_MainTex_ST");
    EXPECT_FLOAT_EQ(2.0f, st.x);
    EXPECT_FLOAT_EQ(3.0f, st.y);
    EXPECT_FLOAT_EQ(0.25f, st.z);
    EXPECT_FLOAT_EQ(0.75f, st.w);
    // A rebuild applies the saved environment again.
    material->BuildProperties();
    EXPECT_FLOAT_EQ(0.75f, SheetVector(*material, "_MainTex_ST").w);
    EXPECT_EQ(nullptr, material->GetTexture(Name("_MainTex")));
}

TEST_F(MaterialTest, CopyingPropertiesTakesTheOthersValuesAndKeepsTheShaderAndKeywords)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Shader* other = MakeShader(kOtherShader);
    Material* target = Keep(Material::CreateMaterial(*shader, 0));
    Material* source = Keep(Material::CreateMaterial(*other, 0));
    target->EnableKeyword("MAT_KW_COPY");
    target->SetCustomRenderQueue(10);
    source->SetColor(Name("_Tint"), ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    source->ReleaseProperties();

    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(PPtr<Shader>(shader), target->GetShaderPPtr());
    EXPECT_EQ("MAT_KW_COPY", target->GetShaderKeywordsString());
    EXPECT_EQ(10, target->GetCustomRenderQueue());
    EXPECT_TRUE(target->HasProperty(Name("_Tint")));
    EXPECT_FALSE(target->HasProperty(Name("_Glossy")));
    EXPECT_EQ(0u, target->GetSavedProperties().m_Floats.count(Name("_Glossy")));
    EXPECT_NE(source->GetPropertySheet(), target->GetPropertySheet());
    EXPECT_EQ(target, target->GetPropertySheet()->GetOwner());
    EXPECT_TRUE(target->IsPassCacheDirty());
    EXPECT_TRUE(target->AreHashesDirty());
    // Copying from itself changes nothing.
    const Veltrace::PropertySheet* sheet = target->GetPropertySheet();
    target->CopyPropertiesFromMaterial(*target);
    EXPECT_EQ(sheet, target->GetPropertySheet());
}

TEST_F(MaterialTest, ARendererGetsOneInstanceNamedAfterTheSourceAndAnotherRendererItsOwn)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* shared = Keep(Material::CreateMaterial(*shader, 0));
    shared->SetName("Grass");
    shared->SetColor(Name("_Color"), ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f));
    shared->EnableKeyword("MAT_KW_INSTANCE");
    shared->SetCustomRenderQueue(2100);
    Object* renderer = MakeStandInObject();
    Object* otherRenderer = MakeStandInObject();

    LogCapture log;
    Material* instance = Keep(Material::GetInstantiatedMaterial(shared, renderer, false));
    ASSERT_NE(instance, shared);
    EXPECT_STREQ("Grass (Instance)", instance->GetName());
    EXPECT_EQ(renderer->GetInstanceID(), instance->GetOwner());
    EXPECT_EQ(shared->GetShaderPPtr(), instance->GetShaderPPtr());
    EXPECT_EQ("MAT_KW_INSTANCE", instance->GetShaderKeywordsString());
    EXPECT_EQ(2100, instance->GetCustomRenderQueue());
    EXPECT_FLOAT_EQ(0.4f, instance->GetColor(Name("_Color")).g);
    EXPECT_NE(shared->GetPropertySheet(), instance->GetPropertySheet());
    EXPECT_EQ(instance, instance->GetPropertySheet()->GetOwner());
    // The player is always playing: no edit-mode complaint.
    EXPECT_TRUE(log.messages.empty()) << log.console;

    EXPECT_EQ(instance, Material::GetInstantiatedMaterial(instance, renderer, false));
    Material* second = Keep(Material::GetInstantiatedMaterial(instance, otherRenderer, false));
    EXPECT_STREQ("Grass (Instance) (Instance)", second->GetName());
    // The instance's own changes leave the shared material alone.
    instance->SetColor(Name("_Color"), ColorRGBAf(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(0.4f, shared->GetColor(Name("_Color")).g);
}

TEST_F(MaterialTest, ResetClearsSavedValuesAndQueueButKeepsKeywordsTagsAndLightmapFlags)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    EXPECT_EQ(5u, material->GetLightmapFlags());
    material->SetLightmapFlags(9);
    material->EnableKeyword("MAT_KW_RESET");
    material->SetFloat(Name("_Glossy"), 0.9f);
    material->SetCustomRenderQueue(1);
    material->Reset();
    EXPECT_EQ(-1, material->GetCustomRenderQueue());
    EXPECT_EQ(9u, material->GetLightmapFlags());
    EXPECT_EQ("MAT_KW_RESET", material->GetShaderKeywordsString());
    EXPECT_FLOAT_EQ(0.25f, material->GetSavedProperties().m_Floats.at(Name("_Glossy")));
    EXPECT_FLOAT_EQ(0.25f, material->GetFloat(Name("_Glossy")));
}

TEST_F(MaterialTest, WithoutAnyShaderAMaterialHasNoSheetAndEveryOperationStaysSafe)
{
    // The null-device tests load no built-in resources, so there is no error shader either.
    if (Shader::GetErrorShader() != nullptr)
        GTEST_SKIP() << "an error shader is loaded";
    Material* material = Keep(NewMaterialObject(AfterLoadMode::CreatedFromCode));
    EXPECT_EQ(nullptr, material->GetPropertySheet());
    EXPECT_EQ(0, material->GetPassCount());
    EXPECT_EQ(2000, material->GetActualRenderQueue());
    material->SetColor(Name("_Color"), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(0.0f, material->GetColor(Name("_Color")).r);
    EXPECT_EQ(nullptr, material->SetPass(0, GetGlobalShaderState()));
    EXPECT_EQ(nullptr, material->SetShadowCasterPass(0, GetGlobalShaderState()));
    EXPECT_EQ(0u, material->GetShadowCasterHash());
}

TEST_F(MaterialTest, SheetsFollowTheirTextureAndLetGoOfItWhenEitherGoesAway)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* a = Keep(Material::CreateMaterial(*shader, 0));
    Material* b = Keep(Material::CreateMaterial(*shader, 0));
    const uint8_t texels[16] = {};
    Texture2D* texture = CreateTexture2DAsset("Bound", 2, 2, kTexFormatRGBA32, texels, false);
    ASSERT_NE(texture, nullptr);
    const int bindingsBefore = GetMaterialTextureBindingCount();
    a->SetTexture(Name("_MainTex"), texture);
    b->SetTexture(Name("_MainTex"), texture);
    EXPECT_EQ(texture, a->GetTexture(Name("_MainTex")));
    EXPECT_EQ(bindingsBefore + 1, GetMaterialTextureBindingCount());
    EXPECT_EQ(1, texture->GetTexEnvUserCount());

    // A UV-scale change reaches the sheet and marks the pass caches.
    b->ReleasePassCaches();
    texture->SetUVScale(0.5f, 0.5f);
    EXPECT_TRUE(b->IsPassCacheDirty());
    EXPECT_FLOAT_EQ(0.5f, SheetVector(*b, "_MainTex_ST").x);

    // The last sheet to let go ends the binding.
    a->ReleaseProperties();
    EXPECT_EQ(1, texture->GetTexEnvUserCount());
    b->ReleaseProperties();
    EXPECT_EQ(0, texture->GetTexEnvUserCount());
    EXPECT_EQ(bindingsBefore, GetMaterialTextureBindingCount());

    // A destroyed texture leaves the sheets that hold it without a texture.
    b->BuildProperties();
    EXPECT_EQ(bindingsBefore + 1, GetMaterialTextureBindingCount());
    DestroySingleObject(texture);
    EXPECT_EQ(bindingsBefore, GetMaterialTextureBindingCount());
    EXPECT_EQ(nullptr, b->GetTexture(Name("_MainTex")));
    b->BuildProperties();
    EXPECT_NE(nullptr, b->SetPass(0, GetGlobalShaderState()));
}

TEST_F(MaterialTest, ADestroyedShaderIsNoLongerTheMaterialsShader)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    EXPECT_EQ(shader, material->GetShader());
    m_Shaders.clear();
    DestroySingleObject(shader);
    // No error shader on the null device: nothing is left to draw with.
    if (Shader::GetErrorShader() == nullptr)
    {
        EXPECT_EQ(nullptr, material->GetShader());
    }
    material->SetFloat(Name("_Glossy"), 0.5f);
    material->UpdateHashes();
    EXPECT_EQ(0u, material->GetStateHash());
    Shader* other = MakeShader(kOtherShader);
    material->SetShader(other);
    EXPECT_EQ(other, material->GetShader());
}

TEST_F(MaterialTest, OnlyWritesToStateOrShadowCasterPropertiesMakeTheHashesDirty)
{
    LogCapture log;
    Shader* shader = MakeShader(
        "Shader \"T/States\" { Properties { _CullMode (\"c\", Float) = 2 _ZMode (\"z\", Float) = 4 "
        "_Plain (\"p\", Float) = 1 _CasterTint (\"t\", Color) = (1,1,1,1) _Dummy (\"d\", 2D) = \"white\" {} } "
        "SubShader { "
        "Pass { Cull [_CullMode] ZTest [_ZMode] } "
        "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } SetTexture [_Dummy] { constantColor "
        "[_CasterTint] combine constant } } } }");
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    ASSERT_NE(nullptr, shader->GetShaderWideShadowCasterPass());
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    EXPECT_FALSE(material->AreHashesDirty());
    const uint32_t stateHash = material->GetStateHash();
    EXPECT_NE(0u, stateHash);

    struct Case
    {
        const char* name;
        bool dirties;
    } const cases[] = {{"_Plain", false}, {"_CullMode", true}, {"_ZMode", true}, {"_Unknown", false}};
    for (const Case& c : cases)
    {
        material->UpdateHashes();
        material->SetFloat(Name(c.name), 1.0f);
        EXPECT_EQ(c.dirties, material->AreHashesDirty()) << c.name;
    }
    material->UpdateHashes();
    material->SetColor(Name("_CasterTint"), ColorRGBAf(0, 0, 0, 1));
    EXPECT_TRUE(material->AreHashesDirty());
    // A changed state value changes the state hash; the next pass brings it up to date.
    EXPECT_NE(nullptr, material->SetPass(0, GetGlobalShaderState()));
    EXPECT_FALSE(material->AreHashesDirty());
    EXPECT_NE(stateHash, material->GetStateHash());
    EXPECT_NE(nullptr, material->SetShadowCasterPass(0, GetGlobalShaderState()));

    // What shadow-caster sorting asks for: dirty hashes recomputed, the sheet kept with the
    // values only it holds, and a missing sheet built.
    const Veltrace::PropertySheet* sheet = material->GetPropertySheet();
    material->SetFloat(Name("_Unknown"), 3.0f);
    material->SetFloat(Name("_CullMode"), 0.0f);
    const uint32_t casterHash = material->GetShadowCasterHash();
    material->EnsurePropertiesAndHashes();
    EXPECT_FALSE(material->AreHashesDirty());
    EXPECT_EQ(sheet, material->GetPropertySheet());
    EXPECT_FLOAT_EQ(3.0f, material->GetFloat(Name("_Unknown")));
    EXPECT_EQ(casterHash, material->GetShadowCasterHash());
    material->ReleaseProperties();
    material->EnsurePropertiesAndHashes();
    EXPECT_NE(nullptr, material->GetPropertySheet());
}

TEST_F(MaterialTest, ParsingTheShadersAgainMakesEveryMaterialRecomputeItsHashes)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    EXPECT_FALSE(material->AreHashesDirty());
    Shader::ReparseAll({shader->GetInstanceID()});
    EXPECT_TRUE(material->AreHashesDirty());
    EXPECT_NE(nullptr, material->SetPass(0, GetGlobalShaderState()));
    EXPECT_FALSE(material->AreHashesDirty());
}

TEST_F(MaterialTest, ADeviceReloadOfShadersParsesEveryShaderAgain)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    ASSERT_FALSE(material->AreHashesDirty());
    ReloadGraphicsResources(kReloadShaders);
    EXPECT_TRUE(material->AreHashesDirty());
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_NE(nullptr, material->SetPass(0, GetGlobalShaderState()));
}

TEST_F(MaterialTest, ACreatedCopyTakesNameShaderAndValuesButNotKeywordsQueueOrFlags)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* source = Keep(Material::CreateMaterial(*shader, 0));
    source->SetName("Source");
    source->SetFloat(Name("_Glossy"), 0.8f);
    source->GetWritableSavedProperties().m_Floats[Name("_CopyExtra")] = 4.0f;
    source->EnableKeyword("MAT_KW_SOURCE");
    source->SetCustomRenderQueue(5);
    source->SetLightmapFlags(1);
    Material* copy = Keep(Material::CreateMaterialCopy(*source, 4));
    EXPECT_STREQ("Source", copy->GetName());
    EXPECT_EQ(4, copy->GetHideFlags());
    EXPECT_EQ(source->GetShaderPPtr(), copy->GetShaderPPtr());
    EXPECT_FLOAT_EQ(0.8f, copy->GetFloat(Name("_Glossy")));
    EXPECT_FLOAT_EQ(4.0f, copy->GetSavedProperties().m_Floats.at(Name("_CopyExtra")));
    EXPECT_EQ("", copy->GetShaderKeywordsString());
    EXPECT_EQ(-1, copy->GetCustomRenderQueue());
    EXPECT_EQ(5u, copy->GetLightmapFlags());
}

namespace
{
// The material's shader is gone when it loads, as a shader read in the same batch does not
// resolve yet, and comes back under the same instance ID.
Shader* MakeShaderAgainWithID(InstanceID id, std::vector<Shader*>& shaders)
{
    auto* shader =
        static_cast<Shader*>(Object::Produce(ClassID(Shader), id, kMemShader, ObjectCreationMode::Default));
    if (shader == nullptr)
        return nullptr;
    shaders.push_back(shader);
    shader->SetScriptText(kMaterialTestShader);
    return shader;
}
} // namespace

TEST_F(MaterialTest, AMaterialLoadedBeforeItsShaderTakesItsSavedColourOnceTheShaderIsThere)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    const InstanceID id = shader->GetInstanceID();
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->GetWritableSavedProperties().m_Colors[Name("_Color")] = ColorRGBAf(1, 0, 0, 1);
    m_Shaders.clear();
    DestroySingleObject(shader);

    material->AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(nullptr, material->GetPropertySheet());
    Shader* loaded = MakeShaderAgainWithID(id, m_Shaders);
    ASSERT_NE(nullptr, loaded);
    ASSERT_TRUE(loaded->IsSupported());
    EXPECT_EQ(loaded, material->GetShader());
    material->SetPass(0, GetGlobalShaderState());
    ASSERT_NE(nullptr, material->GetPropertySheet());
    EXPECT_EQ(Vector4f(1, 0, 0, 1), SheetVector(*material, "_Color"));
    EXPECT_FLOAT_EQ(1.0f, material->GetColor(Name("_Color")).r);
}

TEST_F(MaterialTest, ValuesSetBeforeTheSheetIsBuiltReachTheSavedProperties)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    const InstanceID id = shader->GetInstanceID();
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    m_Shaders.clear();
    DestroySingleObject(shader);
    material->AfterLoad(AfterLoadMode::LoadedFromFile);
    ASSERT_NE(nullptr, MakeShaderAgainWithID(id, m_Shaders));
    ASSERT_EQ(nullptr, material->GetPropertySheet());

    material->SetColor(Name("_Color"), ColorRGBAf(0, 1, 0, 1));
    const OrvexPropertySheet& saved = material->GetSavedProperties();
    ASSERT_EQ(1u, saved.m_Colors.count(Name("_Color")));
    EXPECT_FLOAT_EQ(1.0f, saved.m_Colors.at(Name("_Color")).g);
    EXPECT_FLOAT_EQ(0.0f, saved.m_Colors.at(Name("_Color")).r);
    EXPECT_EQ(Vector4f(0, 1, 0, 1), SheetVector(*material, "_Color"));
}

TEST_F(MaterialTest, FloatsAndTextureFieldsSetBeforeTheSheetIsBuiltReachTheSavedProperties)
{
    // Each material has no sheet yet while its shader is there again.
    auto materialWithoutSheet = [this]()
    {
        Shader* shader = MakeShader(kMaterialTestShader);
        const InstanceID id = shader->GetInstanceID();
        Material* material = Keep(Material::CreateMaterial(*shader, 0));
        m_Shaders.erase(std::find(m_Shaders.begin(), m_Shaders.end(), shader));
        DestroySingleObject(shader);
        material->AfterLoad(AfterLoadMode::LoadedFromFile);
        EXPECT_NE(nullptr, MakeShaderAgainWithID(id, m_Shaders));
        EXPECT_EQ(nullptr, material->GetPropertySheet());
        return material;
    };
    Material* glossy = materialWithoutSheet();
    glossy->SetFloat(Name("_Glossy"), 0.75f);
    EXPECT_FLOAT_EQ(0.75f, glossy->GetSavedProperties().m_Floats.at(Name("_Glossy")));

    Material* offset = materialWithoutSheet();
    offset->SetTextureOffset(Name("_MainTex"), Vector2f(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(0.5f, offset->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Offset.x);
    EXPECT_FLOAT_EQ(0.25f, offset->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Offset.y);

    Material* scale = materialWithoutSheet();
    scale->SetTextureScale(Name("_MainTex"), Vector2f(2.0f, 4.0f));
    EXPECT_FLOAT_EQ(4.0f, scale->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Scale.y);

    Material* component = materialWithoutSheet();
    component->SetTextureEnvComponent(Name("_MainTex"), 0, 3.0f);
    EXPECT_FLOAT_EQ(3.0f, component->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Scale.x);

    Material* channel = materialWithoutSheet();
    channel->SetColorComponent(Name("_Color"), 2, 0.125f);
    EXPECT_FLOAT_EQ(0.125f, channel->GetSavedProperties().m_Colors.at(Name("_Color")).b);
}

// Batched deletes free materials on their worker while the main thread keeps resolving other
// materials of the same shader: both edit the shader's event list, so the deleted ones must
// leave it on the main thread. A lost edit leaves a freed material on the list, which the
// shader's destruction then calls (the sanitizer builds report it; the plain one may crash).
TEST_F(MaterialTest, BatchDeletedMaterialsLeaveTheirShadersEventsBeforeTheWorkerFreesThem)
{
    Shader* shader = MakeShader(kMaterialTestShader);
    const bool ownWorker = !IsBatchDeleteThreadRunning();
    if (ownWorker)
        StartBatchDeleteThread();
    std::vector<Material*> kept;
    for (int round = 0; round < 200; ++round)
    {
        std::vector<InstanceID> doomed;
        for (int i = 0; i < 16; ++i)
        {
            Material* material = Material::CreateMaterial(*shader, 0);
            ASSERT_EQ(shader, material->GetShader());
            doomed.push_back(material->GetInstanceID());
        }
        BatchDeleteObjectsByInstanceID(doomed.data(), int(doomed.size()));
        // Resolved while the worker frees the batch.
        for (int i = 0; i < 4; ++i)
        {
            Material* material = Keep(Material::CreateMaterial(*shader, 0));
            ASSERT_EQ(shader, material->GetShader());
            kept.push_back(material);
        }
    }
    WaitForBatchDeletion();
    if (ownWorker)
        StopBatchDeleteThread();
    for (Material* material : kept)
        EXPECT_EQ(shader, material->GetShader());
}
