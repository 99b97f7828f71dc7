// Frames per second of a level's frame loop, headless (no rendering), with the in-level menu
// controller, its four panels, the versus popup and a HUD panel of ten tweened elements,
// beside the same level without them. Both levels hold the same 200 sprite objects; the
// menus' level pauses and resumes once a second, so the pause animation and the HUD's
// tweens run. The difference is what the menus and the HUD cost per frame.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/MenuAnimation.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "bench/BenchManagers.h"
#include "bench/BenchScriptHost.h"

namespace
{
constexpr int kSprites = 200;
constexpr int kHudElements = 10;

double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

Ref<OrvexEngine::GameObject> Make(const char* name, const Ref<OrvexEngine::GameObject>& parent)
{
    Ref<OrvexEngine::GameObject> go = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
    if (parent)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

class LevelScene
{
public:
    explicit LevelScene(bool withMenus)
    {
        static const bool registered = [] {
            RegisterShellLibrary();
            RegisterGameFlowLibrary();
            RegisterGameInputLibrary();
            RegisterWidgetKitLibrary();
            RegisterGameMenusLibrary();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        InputManager::InitializeClass();
        bench::StartScriptHost(&ScriptedNow);
        bench::InstallManager(kInputManager, ClassID(InputManager));
        root = Make("Level", nullptr);
        for (int i = 0; i < kSprites; ++i)
            Make(("Sprite" + std::to_string(i)).c_str(), root)->AddComponent<OrvexEngine::SpriteRenderer>();
        if (withMenus)
            MakeMenus();
    }
    ~LevelScene()
    {
        OrvexEngine::Object::DestroyImmediate(root);
        Game::IngameMenuController::instance = nullptr;
        Game::MenuControllerParent::currentMenuController = nullptr;
        Game::HUDPanel::Instance = nullptr;
        OrvexEngine::Time::set_timeScale(1.0f);
        bench::RemoveManager(kInputManager);
        bench::RemoveScriptHostManagers();
    }
    void Frame()
    {
        gNow += 1.0 / 60.0;
        PlayerLoop(true, false, nullptr);
    }

    Ref<OrvexEngine::GameObject> root;
    Ref<Game::IngameMenuController> menu;

private:
    void MakeMenus()
    {
        Ref<OrvexEngine::GameObject> holder = Make("IngameMenu", root);
        holder->SetActive(false);
        const struct
        {
            const char* panel;
            std::vector<const char*> buttons;
        } panels[] = {
            {"PauseMenuPanel", {"ButtonMainMenu", "ButtonOptions", "ButtonRestart", "ButtonPlay"}},
            {"ExtraTimePanel", {"ButtonGetIt"}},
            {"LevelFinishPanel", {"ButtonMainMenu", "ButtonRestart", "ButtonPlay"}},
            {"LevelLostPanel", {"ButtonMainMenu", "ButtonRestart", "ButtonPlay"}},
        };
        for (const auto& p : panels)
        {
            Ref<OrvexEngine::GameObject> panel = Make(p.panel, holder);
            for (const char* button : p.buttons)
                Make(button, panel)->AddComponent<Game::ButtonBase>();
            panel->SetActive(false);
        }
        Ref<OrvexEngine::GameObject> vs = Make("VSPopup", root);
        Make("BallSelection", vs);
        Ref<OrvexEngine::GameObject> hud = Make("HudElements", root);
        for (int i = 0; i < kHudElements; ++i)
        {
            Ref<OrvexEngine::GameObject> element = Make(("HudElement" + std::to_string(i)).c_str(), hud);
            element->AddComponent<TweenScale>()->duration = 0.3f;
            element->AddComponent<Game::HUDElement>();
        }
        hud->AddComponent<Game::HUDPanel>();
        menu = holder->AddComponent<Game::IngameMenuController>();
        Ref<Game::MenuAnimation> pause = Make("PauseAnimation", root)->AddComponent<Game::MenuAnimation>();
        pause->animation = Game::MenuAnimationList::New();
        for (int i = 0; i < 4; ++i)
        {
            Ref<Game::MenuAnimationStruct> entry = NewScriptObject<Game::MenuAnimationStruct>();
            Ref<TweenScale> tween = Make("PauseElement", root)->AddComponent<TweenScale>();
            tween->set_enabled(false);
            entry->tps = Ref<UITweener>(tween.Get());
            entry->startDelay = 0.1f * float(i);
            entry->duration = 0.3f;
            pause->animation.Add(entry);
        }
        menu->menuAnimation_Pause = pause;
        holder->SetActive(true);
    }
};

void BM_LevelFrame(benchmark::State& state)
{
    const bool withMenus = state.range(0) != 0;
    LevelScene scene(withMenus);
    scene.Frame();
    if (withMenus)
        Game::IngameMenuController::SetMenuState(Game::IngameMenuState::NONE);
    int64_t frames = 0;
    int64_t hudFrames = 0;
    for (auto _ : state)
    {
        if (withMenus && frames % 60 == 0)
            Game::IngameMenuController::SetMenuState((frames / 60) % 2 == 0 ? Game::IngameMenuState::PAUSE
                                                                              : Game::IngameMenuState::NONE);
        scene.Frame();
        ++frames;
        // The HUD comes and goes with the pause: the menus' own updates ran.
        if (withMenus && Game::HUDPanel::Instance->isVisible)
            ++hudFrames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    if (withMenus)
        state.counters["HUD shown"] = double(hudFrames) / double(frames);
}
} // namespace

BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->ArgName("menus")->Unit(benchmark::kMicrosecond);
