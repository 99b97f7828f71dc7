#include "Services/Managed/Game/TBLocalization.h"
#include <algorithm>
#include <cctype>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Texture.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Resources.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Locale.h"

namespace Game
{
std::shared_ptr<kvutil::Locale> TBLocalization::currentLocale;
Ref<TBLocalization> TBLocalization::instance;

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string WithoutInstanceSuffix(std::string name)
{
    static const std::string kSuffix = " (Instance)";
    for (size_t at = name.find(kSuffix); at != std::string::npos; at = name.find(kSuffix))
        name.erase(at, kSuffix.size());
    return name;
}
} // namespace

std::string TBLocalization::FontNameFor(const std::string& languageCode, const std::string& deviceCountryCode)
{
    const std::string language = Lower(languageCode);
    if (language == "ko")
        return "hanna";
    if (language == "ru" || language == "tr")
        return "mplus";
    if (language == "ja")
        return "mplus2";
    if (language == "th")
        return "garuda";
    if (language == "zh")
        return Lower(deviceCountryCode) == "tw" ? "nsung" : "uming";
    return "titan";
}

Ref<TBLocalization> TBLocalization::get_Instance()
{
    if (!instance)
        instance = OrvexEngine::Object::FindObjectOfType<TBLocalization>();
    if (!instance)
    {
        Ref<OrvexEngine::GameObject> holder = NewScriptObject<OrvexEngine::GameObject>(ScriptString("_TBLocalization"));
        OrvexEngine::Object::DontDestroyOnLoad(RefAs<OrvexEngine::Object>(holder));
        instance = holder->AddComponent<TBLocalization>();
    }
    return instance;
}

void TBLocalization::Awake()
{
    if (currentLocale == nullptr)
        currentLocale = kvutil::Locale::Default();
    loadedMaterials.clear();
    Initialize();
}

void TBLocalization::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void TBLocalization::Initialize()
{
    const std::string language = currentLocale != nullptr ? currentLocale->LanguageCode : std::string();
    const std::shared_ptr<kvutil::Locale> device = kvutil::Locale::Default();
    const std::string font = FontNameFor(language, device != nullptr ? device->CountryCode : std::string());
    const std::string folder = kLanguagesFolder;
    currentFontTexture = OrvexEngine::Resources::Load<OrvexEngine::Texture>(ScriptString(folder + "/Textures/" + font));
    currentFont = OrvexEngine::Resources::Load<CCFont>(ScriptString(folder + "/Fonts/" + font));
    if (!HasLanguageFont())
        OrvexEngine::Debug::LogWarning(ScriptValue(ScriptString(
            "The language's font \"" + font + "\" is missing (" + folder + "/Fonts/" + font + " and " + folder +
            "/Textures/" + font + "); text boxes keep their own font.")));
}

bool TBLocalization::HasLanguageFont() const
{
    return currentFont && currentFontTexture;
}

std::string TBLocalization::Get(const std::string& key, const Ref<CCText>& textBox, bool useDefault)
{
    if (!useDefault)
        Localize(textBox);
    return kvutil::Language::Get(key);
}

void TBLocalization::Localize(const Ref<CCText>& textBox)
{
    if (!textBox)
        ThrowScriptNullReference();
    Ref<OrvexEngine::MeshRenderer> renderer = textBox->get_Renderer();
    if (!renderer)
        ThrowScriptNullReference();
    Ref<OrvexEngine::Material> material = renderer->get_material();
    if (!material)
        ThrowScriptNullReference();
    const std::string base = WithoutInstanceSuffix(std::string(material->get_name().View()));
    auto cached = loadedMaterials.find(base);
    if (cached != loadedMaterials.end() && cached->second)
    {
        // The renderer's own copy is not needed once it shares the cached one.
        if (cached->second.Get() != material.Get())
        {
            renderer->set_material(cached->second);
            OrvexEngine::Object::Destroy(RefAs<OrvexEngine::Object>(material));
        }
    }
    else
    {
        // Without the language's font a text box keeps its own, glyph texture and all: a null
        // font would leave it blank.
        if (HasLanguageFont())
            material->set_mainTexture(currentFontTexture);
        loadedMaterials[base] = material;
    }
    if (HasLanguageFont())
        textBox->set_Font(currentFont);
}

void TBLocalization::ResetStatics()
{
    instance = nullptr;
    currentLocale = nullptr;
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::TBLocalization, "Game.dll", "Game", "TBLocalization", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Initialize);
}
