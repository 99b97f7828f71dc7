#include <gtest/gtest.h>
#include "GameServicesFixture.h"
#include "Platform/Host/HostLocale.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "Services/Managed/Game/TBLocalize.h"
#include "Game/Menus/TextFitting.h"

namespace servicestest
{
namespace
{
namespace api = OrvexEngine;
using Game::TBLocalization;
using Game::TBLocalize;

struct FontCase
{
    const char* language;
    const char* country;
    const char* font;
};

TEST(TextBoxFonts, EachLanguageTakesItsFont)
{
    const FontCase rows[] = {
        {"ko", "KR", "hanna"},  {"ru", "RU", "mplus"},  {"tr", "TR", "mplus"}, {"ja", "JP", "mplus2"},
        {"th", "TH", "garuda"}, {"zh", "TW", "nsung"},  {"zh", "CN", "uming"}, {"zh", "HK", "uming"},
        {"ZH", "tw", "nsung"},  {"de", "DE", "titan"},  {"en", "US", "titan"}, {"", "", "titan"},
    };
    for (const FontCase& row : rows)
        EXPECT_EQ(TBLocalization::FontNameFor(row.language, row.country), row.font)
            << row.language << "_" << row.country;
}

class TextBoxLocalizationTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        TBLocalization::ResetStatics();
        auto* shaderObject =
            static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
        shaderObject->SetScriptText("Shader \"Test/Text\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        shader = shaderObject;
        shaderApi = Ref<api::Shader>(dynamic_cast<api::Shader*>(GetManagedWrapperOfObject(shaderObject)));
    }
    void TearDown() override
    {
        for (Ref<api::Material>& material : materials)
            api::Object::DestroyImmediate(RefAs<api::Object>(material));
        if (TBLocalization::instance)
            api::Object::DestroyImmediate(RefAs<api::Object>(TBLocalization::instance->get_gameObject()));
        TBLocalization::ResetStatics();
        DestroySingleObject(shader);
        GameServicesTest::TearDown();
    }
    Ref<api::Material> SharedMaterial(const char* name)
    {
        Ref<api::Material> material = NewScriptObject<api::Material>(shaderApi);
        material->set_name(ScriptString(name));
        materials.push_back(material);
        return material;
    }
    // A label: a text box with the given text and material, and a localizer that waits.
    TBLocalize& Label(const char* text, const Ref<api::Material>& material)
    {
        CCText& box = AddFlowScript<CCText>("Label");
        box.set_Text(ScriptString(text));
        box.get_Renderer()->set_sharedMaterial(material);
        Ref<TBLocalize> label = box.get_gameObject()->AddComponent<TBLocalize>();
        label->localizeOnStart = false;
        return *label.Get();
    }
    Shader* shader = nullptr;
    Ref<api::Shader> shaderApi;
    std::vector<Ref<api::Material>> materials;
};

TEST_F(TextBoxLocalizationTest, ALabelShowsItsTextAndKeepsTheKey)
{
    kvutil::Language::LoadFromText("\"T_LIKE_US\" = \"Like us\";");
    TBLocalize& label = Label("T_LIKE_US", SharedMaterial("Text"));
    label.OnLocalize();
    EXPECT_EQ(label.get_Text()->get_Text().View(), "Like us");
    EXPECT_EQ(label.key.View(), "T_LIKE_US");
    label.OnLocalize();
    EXPECT_EQ(label.get_Text()->get_Text().View(), "Like us");

    TBLocalize& missing = Label("T_NOT_THERE", SharedMaterial("Other"));
    missing.OnLocalize();
    EXPECT_EQ(missing.get_Text()->get_Text().View(), "T_NOT_THERE");
}

// A label localizes when it starts (unless told not to) and again on every later enable,
// so a label shown anew picks up a table loaded since.
TEST_F(TextBoxLocalizationTest, ALabelLocalizesAtStartAndOnEveryLaterEnable)
{
    kvutil::Language::LoadFromText("\"T_FREE\" = \"Free\";");
    const Ref<api::Material> shared = SharedMaterial("Text");
    std::vector<Ref<TBLocalize>> labels;
    for (bool onStart : {true, false})
    {
        CCText& box = AddFlowScript<CCText>("Label");
        box.set_Text(ScriptString("T_FREE"));
        box.get_Renderer()->set_sharedMaterial(shared);
        Ref<TBLocalize> label = box.get_gameObject()->AddComponent<TBLocalize>();
        label->localizeOnStart = onStart;
        labels.push_back(label);
    }
    // The enable that comes with the component precedes its start and does nothing.
    EXPECT_EQ(labels[0]->get_Text()->get_Text().View(), "T_FREE");
    RunFrame();
    EXPECT_EQ(labels[0]->get_Text()->get_Text().View(), "Free");
    EXPECT_EQ(labels[1]->get_Text()->get_Text().View(), "T_FREE");

    kvutil::Language::LoadFromText("\"T_FREE\" = \"Gratis\";");
    for (const Ref<TBLocalize>& label : labels)
    {
        label->get_gameObject()->SetActive(false);
        label->get_gameObject()->SetActive(true);
        EXPECT_EQ(label->get_Text()->get_Text().View(), "Gratis");
    }
}

TEST_F(TextBoxLocalizationTest, ALabelWithABoxShrinksToItAfterEachLocalization)
{
    kvutil::Language::LoadFromText("\"T_FREE\" = \"Free\";");
    TBLocalize& label = Label("T_FREE", SharedMaterial("Text"));
    Ref<Game::FitTextBoxToSprite> fit = label.get_gameObject()->AddComponent<Game::FitTextBoxToSprite>();
    fit->ccText = label.get_Text();
    // A box no wider than the margin: any text shrinks to the smallest step.
    fit->maxSize = api::Vector2(0.2f, 1.0f);
    label.OnLocalize();
    EXPECT_NEAR(label.get_transform()->get_localScale().x, 0.05f, 0.01f);

    TBLocalize& plain = Label("T_FREE", SharedMaterial("Other"));
    plain.OnLocalize();
    EXPECT_FLOAT_EQ(plain.get_transform()->get_localScale().x, 1.0f);
}

TEST_F(TextBoxLocalizationTest, LabelsSharingAMaterialShareOneInstance)
{
    const Ref<api::Material> shared = SharedMaterial("Text");
    TBLocalize& first = Label("A", shared);
    TBLocalize& second = Label("B", shared);
    TBLocalize& third = Label("C", SharedMaterial("Title"));
    for (TBLocalize* label : {&first, &second, &third})
        label->OnLocalize();
    Ref<api::Material> one = first.get_Text()->get_Renderer()->get_sharedMaterial();
    EXPECT_EQ(second.get_Text()->get_Renderer()->get_sharedMaterial().Get(), one.Get());
    EXPECT_NE(one.Get(), shared.Get());
    EXPECT_NE(third.get_Text()->get_Renderer()->get_sharedMaterial().Get(), one.Get());
    EXPECT_EQ(TBLocalization::get_Instance()->loadedMaterials.size(), 2u);
}

// The data holds no font of the language: a label keeps the font it had rather than losing
// it, and still shares its material with the labels beside it.
TEST_F(TextBoxLocalizationTest, WithoutTheLanguagesFontALabelKeepsItsOwn)
{
    kvutil::Language::LoadFromText("\"T_FREE\" = \"Free\";");
    const Ref<api::Material> shared = SharedMaterial("Text");
    Ref<CCFont> own(&AddFlowScript<CCFont>("OwnFont"));
    TBLocalize& first = Label("T_FREE", shared);
    TBLocalize& second = Label("T_FREE", shared);
    for (TBLocalize* label : {&first, &second})
    {
        label->get_Text()->set_Font(own);
        label->OnLocalize();
    }
    EXPECT_FALSE(TBLocalization::get_Instance()->HasLanguageFont());
    for (TBLocalize* label : {&first, &second})
    {
        EXPECT_EQ(label->get_Text()->get_Font().Get(), own.Get());
        EXPECT_EQ(label->get_Text()->get_Text().View(), "Free");
    }
    EXPECT_EQ(second.get_Text()->get_Renderer()->get_sharedMaterial().Get(),
              first.get_Text()->get_Renderer()->get_sharedMaterial().Get());
}

TEST_F(TextBoxLocalizationTest, GetWithTheDefaultLeavesTheTextBoxAlone)
{
    kvutil::Language::LoadFromText("\"T_SCORE\" = \"Score\";");
    const Ref<api::Material> shared = SharedMaterial("Text");
    TBLocalize& label = Label("x", shared);
    EXPECT_EQ(TBLocalization::get_Instance()->Get("T_SCORE", label.get_Text(), true), "Score");
    EXPECT_EQ(label.get_Text()->get_Renderer()->get_sharedMaterial().Get(), shared.Get());
    EXPECT_TRUE(TBLocalization::get_Instance()->loadedMaterials.empty());
}

TEST_F(TextBoxLocalizationTest, TheInstanceIsMadeOnceAndKeepsTheLocaleItWasGiven)
{
    TBLocalization::currentLocale = std::make_shared<kvutil::Locale>("ko", "KR");
    Ref<TBLocalization> made = TBLocalization::get_Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_gameObject()->get_name().View(), "_TBLocalization");
    EXPECT_EQ(TBLocalization::get_Instance().Get(), made.Get());
    EXPECT_EQ(TBLocalization::currentLocale->LanguageCode, "ko");
}
struct AdjustCase
{
    const char* language;
    const char* country;
    float width; // -1: untouched
};

TEST_F(TextBoxLocalizationTest, TheAdjustTakesTheDevicesLanguageAndCountryFirst)
{
    // pt_PT 10, pt_BR 20, en (any country) 30.
    const AdjustCase rows[] = {
        {"pt", "BR", 20.0f}, {"pt", "AO", 10.0f}, {"en", "GB", 30.0f}, {"de", "DE", -1.0f}, {"PT", "BR", -1.0f},
    };
    for (const AdjustCase& row : rows)
    {
        SetHostLocale({row.language}, row.country);
        kvutil::Locale::ResetDefault();
        CCText& box = AddFlowScript<CCText>("Adjusted");
        box.set_Width(5.0f);
        box.get_transform()->set_localPosition(api::Vector3(1, 2, 3));
        Ref<Game::TBLocaleAdjust> adjust = box.get_gameObject()->AddComponent<Game::TBLocaleAdjust>();
        adjust->settings = ScriptArray<Ref<Game::LocaleSetting>>::New(3);
        const std::pair<const char*, const char*> codes[] = {{"pt", "PT"}, {"pt", "BR"}, {"en", ""}};
        for (int32_t i = 0; i < 3; ++i)
        {
            Ref<Game::LocaleSetting> setting = NewScriptObject<Game::LocaleSetting>();
            setting->LanguageCode = ScriptString(codes[i].first);
            setting->countryCode = ScriptString(codes[i].second);
            setting->width = 10.0f * float(i + 1);
            setting->scale = api::Vector3(2, 2, 1);
            setting->positionOffset = api::Vector3(0, 1, 0);
            adjust->settings.Set(i, setting);
        }
        adjust->Start();
        const bool matched = row.width >= 0.0f;
        EXPECT_EQ(box.get_Width(), matched ? row.width : 5.0f) << row.language << "_" << row.country;
        EXPECT_EQ(bool(adjust->get_currentSetting()), matched);
        EXPECT_EQ(box.get_transform()->get_localPosition().y, matched ? 3.0f : 2.0f);
        EXPECT_EQ(box.get_transform()->get_localScale().x, matched ? 2.0f : 1.0f);
    }
    ResetHostLocale();
    kvutil::Locale::ResetDefault();
}
} // namespace
} // namespace servicestest
