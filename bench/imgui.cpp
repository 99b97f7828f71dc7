// The immediate-mode GUI's automatic layout: one frame of 100 GUILayout.Button calls from a
// script's OnGUI (the layout pass, one mouse event, the repaint, each preceded by its layout
// event), beside drawing the same 100 button backgrounds with DrawGUITexture and their labels
// from the text mesh cache directly. Both sides run on the null device with a dynamic font of
// the system, so what is measured is the CPU work of the frame; the built-in resources are
// loaded as the player loads them, so both sides find the GUI's clip materials and really
// issue their draws (without them every draw returns before reaching the device).
#include <benchmark/benchmark.h>
#include "bench/BenchScriptHost.h"
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUITextMeshes.h"
#include "Runtime/IMGUI/UTF16String.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Platform/Host/FontLookup.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesScope.h"
#include <cstdlib>
#include <filesystem>
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Behaviour.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"

namespace Game
{
class BenchGUI : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BenchGUI)
public:
    void OnGUI()
    {
        OrvexEngine::GUI::set_skin(skin);
        for (const ScriptString& label : labels)
            if (OrvexEngine::GUILayout::Button(label))
                ++clicks;
    }
    static Ref<OrvexEngine::GUISkin> skin;
    static std::vector<ScriptString> labels;
    static int64_t clicks;
};
Ref<OrvexEngine::GUISkin> BenchGUI::skin;
std::vector<ScriptString> BenchGUI::labels;
int64_t BenchGUI::clicks = 0;
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::BenchGUI, kGameImageName, "Game", "BenchGUI", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnGUI);
}

namespace
{
constexpr int kButtons = 100;

double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}
int32_t ScreenWidth()
{
    return 1024;
}
int32_t ScreenHeight()
{
    return 4096;
}

std::string LabelText(int i)
{
    return "Button " + std::to_string(i);
}

// The data builder's built-in resources in a folder of their own, mapped as the player start-up
// maps its data folder's file, and unloaded after.
// The built-in resources in a fresh folder of the benchmark's own, removed after.
struct BenchBuiltinResources
{
    std::string folder;
    BuiltinResourcesScope scope;

    BenchBuiltinResources()
    {
        char pattern[] = "/tmp/orvex-bench-imgui.XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        folder = pattern;
        std::string error;
        scope.Load(folder, error);
    }
    ~BenchBuiltinResources()
    {
        scope.Unload();
        if (!folder.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

struct GUIBenchScene
{
    GfxDeviceNull device;
    // Made once the classes and the device are up, as the player loads them.
    std::unique_ptr<BenchBuiltinResources> resources;
    MonoScript* behaviourScript = nullptr;
    MonoScript* skinScript = nullptr;
    Orvex::GameObject* gameObject = nullptr;
    TextRenderingPrivate::Font* font = nullptr;
    Texture2D* background = nullptr;

    GUIBenchScene()
    {
        static const bool registered = [] {
            RegisterScriptingLibrary();
            Game::BenchGUI::StaticClass();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        Object::InitializeAllClasses();
        if (!HasActiveGraphicsDevice())
            SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().maxTextureSize = 4096;
        resources = std::make_unique<BenchBuiltinResources>();
        if (ResolveInternalCall("OrvexEngine.Screen::get_width") == nullptr)
        {
            RegisterInternalCall("OrvexEngine.Screen::get_width", &ScreenWidth);
            RegisterInternalCall("OrvexEngine.Screen::get_height", &ScreenHeight);
        }
        bench::StartScriptHost(&ScriptedNow);
        if (GetGUIBehaviourManagerPtr() == nullptr)
            InitGUIManager();
        SetGUITextMeshes(&GetCachedGUITextMeshes());

        InitializeFontFreeType();
        font = NewFont();
        ::GUIStyle::SetDefaultFont(font);
        background = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        background->InitTexture(4, 4, kTexFormatRGBA32, 0);
        std::vector<ColorRGBA32> pixels(16, ColorRGBA32(40, 90, 200, 255));
        background->SetPixels32(0, pixels.data(), int(pixels.size()));
        background->Apply(false, false);

        skinScript = CreateMonoScriptForClass(OrvexEngine::GUISkin::StaticClass());
        Ref<OrvexEngine::ScriptableObject> made = OrvexEngine::ScriptableObject::CreateInstance("GUISkin");
        Game::BenchGUI::skin = Ref<OrvexEngine::GUISkin>(static_cast<OrvexEngine::GUISkin*>(made.Get()));
        ::GUIStyle& button = *Game::BenchGUI::skin->get_button()->m_Ptr;
        button.m_States[0].background = PPtr<Texture2D>(background);
        // The skin has no font of its own, and making it current clears the default one.
        button.m_Font = PPtr<Object>(font);
        Game::BenchGUI::labels.clear();
        for (int i = 0; i < kButtons; ++i)
            Game::BenchGUI::labels.push_back(ScriptString(std::string_view(LabelText(i))));

        behaviourScript = CreateMonoScriptForClass(Game::BenchGUI::StaticClass());
        gameObject = &CreateGameObjectWithHideFlags("gui", true, 0, "Transform", nullptr);
        std::string error;
        auto* component = static_cast<MonoBehaviour*>(AddComponentByName(*gameObject, "MonoBehaviour", &error));
        component->SetScript(behaviourScript->GetInstanceID());
    }
    ~GUIBenchScene()
    {
        DestroyGameObjectHierarchy(*gameObject);
        Game::BenchGUI::skin = Ref<OrvexEngine::GUISkin>();
        OrvexEngine::GUI::s_Skin = Ref<OrvexEngine::GUISkin>();
        OrvexEngine::GUISkin::current = Ref<OrvexEngine::GUISkin>();
        DestroySingleObject(behaviourScript);
        DestroySingleObject(skinScript);
        TextMeshCache::Flush();
        ::GUIStyle::SetDefaultFont(nullptr);
        DestroySingleObject(background);
        CleanupGUIClipResources();
        bench::RemoveScriptHostManagers();
    }

    static TextRenderingPrivate::Font* NewFont()
    {
        const std::string path = FindSystemFontFile("DejaVu Sans");
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto* made = static_cast<TextRenderingPrivate::Font*>(
            Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
        auto* texture =
            static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
        made->Reset();
        texture->Reset();
        made->SetConvertCase(kDynamicFontConvertCase);
        made->SetFontSize(16);
        made->GetFontData().resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), made->GetFontData().begin());
        made->GetFontNames().assign(1, "Arial");
        made->SetTexture(PPtr<Texture>(texture));
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        return made;
    }
};

void Dispatch(int type, float x, float y)
{
    GUIEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    GetGUIBehaviourManager().DoGUI(event, type != GUIEvent::Repaint);
}

// Both sides only count when the GUI's clip materials load, else nothing reaches the device.
bool ClipMaterialsLoaded()
{
    return GetGUITextureClipMaterial() != nullptr && GetGUITextClipMaterial() != nullptr;
}

void BM_GUILayoutButtonsFrame(benchmark::State& state)
{
    GUIBenchScene scene;
    if (!ClipMaterialsLoaded())
        state.SkipWithError("the GUI's clip materials did not load");
    // Warm the caches (text meshes, layout caches) as a running game has them.
    Dispatch(GUIEvent::Repaint, 0, 0);
    for (auto _ : state)
    {
        Dispatch(GUIEvent::MouseDown, 2000, 2000);
        Dispatch(GUIEvent::Repaint, 0, 0);
    }
    benchmark::DoNotOptimize(Game::BenchGUI::clicks);
    state.SetItemsProcessed(state.iterations() * kButtons);
}

void BM_DirectBackgroundsAndLabels(benchmark::State& state)
{
    GUIBenchScene scene;
    if (!ClipMaterialsLoaded())
        state.SkipWithError("the GUI's clip materials did not load");
    std::vector<UTF16String> texts;
    for (int i = 0; i < kButtons; ++i)
        texts.emplace_back(LabelText(i).c_str());
    GUITextSettings settings;
    settings.font = scene.font;
    settings.anchor = 4;
    settings.color = ColorRGBA32(255, 255, 255, 255);
    GUITextMeshes& textMeshes = GetCachedGUITextMeshes();
    Material* material = GetGUITextureClipMaterial();
    for (auto _ : state)
    {
        for (int i = 0; i < kButtons; ++i)
        {
            const Rectf rect(4, 4 + float(i) * 24, 120, 20);
            DrawGUITexture(rect, scene.background, 6, 6, 6, 4, 0xffffffffu, material);
            settings.text = &texts[size_t(i)];
            textMeshes.DrawText(settings, rect);
        }
    }
    state.SetItemsProcessed(state.iterations() * kButtons);
}
} // namespace

BENCHMARK(BM_GUILayoutButtonsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectBackgroundsAndLabels)->Unit(benchmark::kMicrosecond);
