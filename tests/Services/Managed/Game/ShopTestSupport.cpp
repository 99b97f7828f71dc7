#include "ShopTestSupport.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/Host/HostMainQueue.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "tests/Services/Managed/ServiceGlobals.h"

namespace servicestest
{
void ShopTest::TearDown()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediate(object);
    m_Made.clear();
    Game::MenuControllerParent::currentMenuController = nullptr;
    Game::ButtonBase::set_buttonsAllowed(true);
    GameServicesTest::TearDown();
}

Ref<OrvexEngine::GameObject> ShopTest::New(const char* name, const Ref<OrvexEngine::GameObject>& parent)
{
    Ref<OrvexEngine::GameObject> made = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
    m_Made.push_back(made->GetInstanceID());
    if (parent)
        made->get_transform()->set_parent(parent->get_transform());
    return made;
}

ScriptingObject* ShopTest::AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass)
{
    MonoBehaviour& added = AddScript(*static_cast<Orvex::GameObject*>(go->GetCachedPtr()), klass);
    return reinterpret_cast<ScriptingObject*>(added.GetInstance());
}

void ShopTest::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        for (int round = 0; round < 20 && DrainHostMainQueue() > 0; ++round)
        {
        }
        RunFrame(seconds);
    }
}

namespace
{
void ResetShopGlobals()
{
    Game::InterstitialController::ResetStatics();
    Game::VirtualCurrencyController::ResetStatics();
    Game::MenuControllerParent::currentMenuController = nullptr;
    Game::ButtonBase::set_buttonsAllowed(true);
}

const std::map<std::string, std::string>& AccountSettings()
{
    static const std::map<std::string, std::string> settings = {
        {"adcolony.application.identifier", "app0000000000000000000"},
        {"adcolony.zone.identifier", "zone0000000000000000"},
        {"supersonic.application.identifier", "1a2b3c4d"},
        {"sponsorpay.application.identifier", "12345"},
        {"sponsorpay.security.token", "0123456789abcdef0123456789abcdef"},
    };
    return settings;
}
} // namespace

void MenuEffectsDouble::PlaySound(const Ref<OrvexEngine::AudioClip>&, float volume, bool allowMultiple, int32_t category,
                                  bool loop)
{
    calls.push_back("sound " + std::to_string(int(volume)) + (allowMultiple ? " multi" : "") + " " +
                    std::to_string(category) + (loop ? " loop" : ""));
}

void ShopSceneTest::SetUp()
{
    menutest::MenusSceneTest::SetUp();
    m_PreviousEffects = Game::MenuEffectsLink::current;
    Game::MenuEffectsLink::current = &effects;
    m_Log = std::make_unique<LogCapture>();
    m_LogTaken = 0;
    ClearHostMainQueue();
    ResetServiceGlobals();
    ResetShopGlobals();
    kvinternal::SetBuildSettings(&AccountSettings());
    kvutil::PluginRegistry::Startup();
}

void ShopSceneTest::TearDown()
{
    DestroyServiceManagers();
    RunFrame();
    ClearHostMainQueue();
    ResetShopGlobals();
    ResetServiceGlobals();
    kvinternal::SetBuildSettings(nullptr);
    Game::MenuEffectsLink::current = m_PreviousEffects;
    m_Log.reset();
    for (Ref<OrvexEngine::Material>& material : m_Materials)
        OrvexEngine::Object::DestroyImmediate(RefAs<OrvexEngine::Object>(material));
    m_Materials.clear();
    if (Game::TBLocalization::instance)
        OrvexEngine::Object::DestroyImmediate(RefAs<OrvexEngine::Object>(Game::TBLocalization::instance->get_gameObject()));
    Game::TBLocalization::ResetStatics();
    if (m_TextShader != nullptr)
        DestroySingleObject(m_TextShader);
    m_TextShader = nullptr;
    Game::CustomizationController::set_myTeamOutfit(Game::Outfit::DEFAULT);
    Game::CustomizationController::instance = nullptr;
    menutest::MenusSceneTest::TearDown();
}

Ref<OrvexEngine::GameObject> ShopSceneTest::Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
{
    Ref<OrvexEngine::GameObject> child = New(name);
    child->get_transform()->set_parent(parent->get_transform());
    return child;
}

Ref<CCText> ShopSceneTest::TextBox(const Ref<OrvexEngine::GameObject>& parent, const char* name)
{
    if (m_TextShader == nullptr)
    {
        m_TextShader =
            static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
        m_TextShader->SetScriptText("Shader \"Test/Text\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
    }
    Ref<OrvexEngine::Shader> shader(dynamic_cast<OrvexEngine::Shader*>(GetManagedWrapperOfObject(m_TextShader)));
    Ref<OrvexEngine::Material> material = NewScriptObject<OrvexEngine::Material>(shader);
    material->set_name(ScriptString(name));
    m_Materials.push_back(material);
    Ref<CCText> box = Under(parent, name)->AddComponent<CCText>();
    box->get_Renderer()->set_sharedMaterial(material);
    return box;
}

void ShopSceneTest::UseLanguage(const char* language, const char* country)
{
    Game::TBLocalization::currentLocale = std::make_shared<kvutil::Locale>(language, country);
}

int ShopSceneTest::Logged(const std::string& text)
{
    int count = 0;
    for (size_t i = m_LogTaken; i < m_Log->messages.size(); ++i)
        if (m_Log->messages[i].find(text) != std::string::npos)
            ++count;
    m_LogTaken = m_Log->messages.size();
    return count;
}

void ShopSceneTest::Settle(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        for (int round = 0; round < 20 && DrainHostMainQueue() > 0; ++round)
        {
        }
        Frame();
    }
}
} // namespace servicestest
