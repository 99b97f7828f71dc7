// A repeated SetColor writes where the first one found the property. Every change that moves
// those places or what they mean must be followed: each row writes twice (the second write
// takes the remembered places), makes one change, writes again and checks what a fresh
// material would show.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

namespace
{
int32_t Name(const char* text)
{
    return PropertyNameToIndex(text);
}

// _Tint feeds the shadow caster's hash here and nothing in the plain shader.
const char kCasterShader[] = "Shader \"T/SlotCaster\" { Properties { _Tint (\"t\", Color) = (1,1,1,1) "
                             "_Dummy (\"d\", 2D) = \"white\" {} } SubShader { Pass { } "
                             "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } SetTexture [_Dummy] { constantColor "
                             "[_Tint] combine constant } } } }";
const char kPlainShader[] = "Shader \"T/SlotPlain\" { Properties { _Tint (\"t\", Color) = (1,1,1,1) "
                            "_Dummy (\"d\", 2D) = \"white\" {} } SubShader { Pass { } } }";

const ColorRGBAf kFirst(0.1f, 0.2f, 0.3f, 0.4f);
const ColorRGBAf kSecond(0.15f, 0.25f, 0.35f, 0.45f);
const ColorRGBAf kOther(0.9f, 0.8f, 0.7f, 0.6f);
const ColorRGBAf kLast(0.6f, 0.5f, 0.4f, 0.3f);

Vector4f SheetVector(const Material& material, int32_t name)
{
    const Veltrace::PropertySheet* sheet = material.GetPropertySheet();
    if (sheet == nullptr)
        return Vector4f(-1, -1, -1, -1);
    auto found = sheet->GetVectors().find(name);
    return found != sheet->GetVectors().end() ? found->second : Vector4f(-1, -1, -1, -1);
}

void ExpectColor(const ColorRGBAf& expected, const Vector4f& actual, const std::string& what)
{
    EXPECT_FLOAT_EQ(expected.r, actual.x) << what;
    EXPECT_FLOAT_EQ(expected.g, actual.y) << what;
    EXPECT_FLOAT_EQ(expected.b, actual.z) << what;
    EXPECT_FLOAT_EQ(expected.a, actual.w) << what;
}

void ExpectSaved(const ColorRGBAf& expected, const Material& material, int32_t name, const std::string& what)
{
    const auto& colors = material.GetSavedProperties().m_Colors;
    auto found = colors.find(name);
    ASSERT_NE(colors.end(), found) << what;
    ExpectColor(expected, Vector4f(found->second.r, found->second.g, found->second.b, found->second.a), what);
}

// Mid grey written in linear space: the sheet converted (alpha kept), the saved colour not.
void ExpectLinearGreyWrite(Material& material, int32_t name)
{
    material.SetColor(name, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const Vector4f inSheet = SheetVector(material, name);
    EXPECT_NEAR(0.214f, inSheet.x, 0.001f);
    EXPECT_NEAR(0.214f, inSheet.y, 0.001f);
    EXPECT_NEAR(0.214f, inSheet.z, 0.001f);
    EXPECT_FLOAT_EQ(0.5f, inSheet.w);
    ExpectSaved(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), material, name, "saved unconverted");
}

class MaterialColorSlotTest : public MaterialTest
{
protected:
    void DestroyShader(Shader* shader)
    {
        std::erase(m_Shaders, shader);
        DestroySingleObject(shader);
    }
};
} // namespace

TEST_F(MaterialColorSlotTest, ARepeatedWriteFollowsEveryChangeToWhereItLands)
{
    enum Dirty
    {
        kUnchecked,
        kClean,
        kDirtied,
    };
    struct Row
    {
        const char* what;
        const char* shader;
        const char* property;
        // Makes the change; answers the material written next.
        std::function<Material*(Material&)> change;
        bool saved;
        Dirty dirty;
        // What else the row shows after the last write.
        std::function<void(Material&)> check;
    };
    Material* other = nullptr;
    const Row rows[] = {
        {"the sheet built again", kMaterialTestShader, "_Color",
         [](Material& m) {
             m.BuildProperties();
             return &m;
         },
         true, kUnchecked, nullptr},
        {"another shader", kCasterShader, "_Tint",
         [this](Material& m) {
             m.SetShader(MakeShader(kPlainShader));
             return &m;
         },
         true, kClean, nullptr},
        // The sheet stays; with no shader nothing makes the hashes dirty.
        {"the shader taken away", kCasterShader, "_Tint",
         [](Material& m) {
             m.SetShader(nullptr);
             return &m;
         },
         true, kClean, nullptr},
        {"the shader destroyed", kCasterShader, "_Tint",
         [this](Material& m) {
             DestroyShader(m.GetShaderPPtr().Get());
             return &m;
         },
         true, kClean, nullptr},
        // The sheet stays, the hashes follow the new form.
        {"the shader parsed again without its caster", kCasterShader, "_Tint",
         [](Material& m) {
             m.GetShaderPPtr().Get()->SetScriptText(kPlainShader);
             return &m;
         },
         true, kClean, nullptr},
        {"the shader parsed again with a caster", kPlainShader, "_Tint",
         [](Material& m) {
             m.GetShaderPPtr().Get()->SetScriptText(kCasterShader);
             return &m;
         },
         true, kDirtied, nullptr},
        {"a saved colour added", kMaterialTestShader, "_SlotAdded",
         [](Material& m) {
             m.GetWritableSavedProperties().m_Colors[Name("_SlotAdded")] = kOther;
             return &m;
         },
         true, kUnchecked, nullptr},
        // The freed entry's memory likely goes to the next one made.
        {"a saved colour removed", kMaterialTestShader, "_Color",
         [](Material& m) {
             OrvexPropertySheet& saved = m.GetWritableSavedProperties();
             saved.m_Colors.erase(Name("_Color"));
             saved.m_Colors[Name("_SlotOther")] = kOther;
             return &m;
         },
         false, kUnchecked,
         [](Material& m) {
             EXPECT_EQ(0u, m.GetSavedProperties().m_Colors.count(Name("_Color")));
             ExpectSaved(kOther, m, Name("_SlotOther"), "the other saved colour");
         }},
        {"the properties copied from another material", kMaterialTestShader, "_Color",
         [this, &other](Material& m) {
             other = Keep(Material::CreateMaterial(*m.GetShaderPPtr().Get(), 0));
             other->SetColor(Name("_Color"), kOther);
             m.CopyPropertiesFromMaterial(*other);
             return &m;
         },
         true, kUnchecked,
         [&other](Material&) {
             ExpectColor(kOther, SheetVector(*other, Name("_Color")), "the copied material's sheet");
             ExpectSaved(kOther, *other, Name("_Color"), "the copied material's saved colour");
         }},
        // Written to by the instance, the source keeps its own values, and the other way round.
        {"a renderer's instance", kMaterialTestShader, "_Color",
         [this, &other](Material& m) {
             other = &m;
             return Keep(Material::GetInstantiatedMaterial(&m, MakeStandInObject(), true));
         },
         true, kUnchecked,
         [&other](Material& instance) {
             ExpectColor(kSecond, SheetVector(*other, Name("_Color")), "the source's sheet");
             ExpectSaved(kSecond, *other, Name("_Color"), "the source's saved colour");
             other->SetColor(Name("_Color"), kOther);
             ExpectColor(kLast, SheetVector(instance, Name("_Color")), "the instance's sheet after the source's write");
             ExpectSaved(kLast, instance, Name("_Color"), "the instance's saved colour after the source's write");
         }},
        // Read without AfterLoad: the sheet stays, the saved entries are new. Read in name order,
        // the colour before "_Color" likely takes the freed entry's memory.
        {"a stored material read in", kMaterialTestShader, "_Color",
         [this](Material& m) {
             Material* stored = Keep(Material::CreateMaterial(*m.GetShaderPPtr().Get(), 0));
             stored->SetColor(Name("_Color"), kOther);
             stored->GetWritableSavedProperties().m_Colors[Name("_ASlotStored")] = kOther;
             EXPECT_TRUE(ReadStored(m, WriteStored(*stored)));
             return &m;
         },
         true, kUnchecked,
         [](Material& m) { ExpectSaved(kOther, m, Name("_ASlotStored"), "the colour read before it"); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Shader* shader = MakeShader(row.shader);
        ASSERT_TRUE(shader->IsSupported());
        Material* material = Keep(Material::CreateMaterial(*shader, 0));
        const int32_t name = Name(row.property);
        material->SetColor(name, kFirst);
        material->SetColor(name, kSecond);
        ExpectColor(kSecond, SheetVector(*material, name), "before the change");

        Material* written = row.change(*material);
        ASSERT_NE(nullptr, written);
        written->UpdateHashes();
        written->SetColor(name, kLast);
        ExpectColor(kLast, SheetVector(*written, name), "the sheet");
        if (row.saved)
            ExpectSaved(kLast, *written, name, "the saved colour");
        if (row.dirty != kUnchecked)
        {
            EXPECT_EQ(row.dirty == kDirtied, written->AreHashesDirty());
        }
        if (row.check)
            row.check(*written);
    }
}

TEST_F(MaterialColorSlotTest, ARepeatedWriteFollowsTheColourSpaceOfTheMoment)
{
    Material* material = Keep(Material::CreateMaterial(*MakeShader(kMaterialTestShader), 0));
    const int32_t color = Name("_Color");
    material->SetColor(color, kFirst);
    material->SetColor(color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    ExpectColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), SheetVector(*material, color), "in gamma space");
    {
        ScopedColorSpace linear(1);
        ExpectLinearGreyWrite(*material, color);
    }
    material->SetColor(color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    ExpectColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), SheetVector(*material, color), "in gamma space again");
}

namespace
{
const Object* gLinearSettings = nullptr;
int AnswerGamma(const Object&)
{
    return 0;
}
int AnswerLinear(const Object&)
{
    return 1;
}
// Linear only for the one settings object.
int AnswerLinearForOne(const Object& settings)
{
    return &settings == gLinearSettings ? 1 : 0;
}

struct ColorSpaceNotice
{
    const char* name;
    // Before the writes: gamma through the function installed here.
    EffectiveColorSpaceFunction before;
    // After two writes: what makes the colour space linear.
    std::function<void(Object& other)> change;
};
} // namespace

// Each way the active colour space can change gives notice; a remembered write that missed one
// would put the gamma value into the sheet.
TEST_F(MaterialColorSlotTest, ARepeatedWriteFollowsEveryNoticeOfAColourSpaceChange)
{
    const ColorSpaceNotice notices[] = {
        {"the answering function is installed", &AnswerGamma,
         [](Object&) { SetEffectiveColorSpaceFunction(&AnswerLinear); }},
        {"the settings slot is given other settings", &AnswerLinearForOne,
         [](Object& other) { SetManagerByIndex(kPlayerSettings, &other); }},
    };
    Object* previous = OptionalManagerByIndex(kPlayerSettings);
    const int32_t color = Name("_Color");
    for (const ColorSpaceNotice& notice : notices)
    {
        SCOPED_TRACE(notice.name);
        Object* settings = MakeStandInObject();
        Object* other = MakeStandInObject();
        gLinearSettings = other;
        SetManagerByIndex(kPlayerSettings, settings);
        SetEffectiveColorSpaceFunction(notice.before);
        Material* material = Keep(Material::CreateMaterial(*MakeShader(kMaterialTestShader), 0));
        material->SetColor(color, kFirst);
        material->SetColor(color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
        ExpectColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f), SheetVector(*material, color), "in gamma space");
        notice.change(*other);
        ASSERT_EQ(1, GetActiveColorSpace());
        ExpectLinearGreyWrite(*material, color);
    }
    SetEffectiveColorSpaceFunction(nullptr);
    SetManagerByIndex(kPlayerSettings, previous);
    gLinearSettings = nullptr;
}

TEST_F(MaterialColorSlotTest, ARepeatedWriteToAStatePropertyMakesTheHashesDirtyEveryTime)
{
    Material* material = Keep(Material::CreateMaterial(*MakeShader(kCasterShader), 0));
    Material* plain = Keep(Material::CreateMaterial(*MakeShader(kPlainShader), 0));
    for (int write = 0; write < 3; ++write)
    {
        material->UpdateHashes();
        material->SetColor(Name("_Tint"), kFirst);
        EXPECT_TRUE(material->AreHashesDirty()) << write;
        plain->UpdateHashes();
        plain->SetColor(Name("_Tint"), kFirst);
        EXPECT_FALSE(plain->AreHashesDirty()) << write;
    }
    // Many properties written in turn: each keeps its own place.
    const char* names[] = {"_Tint", "_SlotA", "_SlotB", "_SlotC", "_SlotD", "_SlotE"};
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i)
            material->SetColor(Name(names[i]), ColorRGBAf(float(i) / 8.0f, float(round), 0.0f, 1.0f));
    for (int i = 0; i < 6; ++i)
        ExpectColor(ColorRGBAf(float(i) / 8.0f, 1.0f, 0.0f, 1.0f), SheetVector(*material, Name(names[i])), names[i]);
}
