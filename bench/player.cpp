// Frames per second of the frame loop, headless (batch mode, no rendering), over a
// scripted 60 Hz clock so that each frame sees the fixed steps of a real one; and of the
// player itself over the shipped first level.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include <sys/resource.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/TestSupport/CommandRun.h"

namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

// A behaviour in the Update, FixedUpdate and LateUpdate lists that does a little work.
class CountingBehaviour : public Orvex::Behaviour
{
public:
    explicit CountingBehaviour(MemoryLabel label)
        : Orvex::Behaviour(label), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
    {
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
    void AddToManager() override
    {
        Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
        Orvex::GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
        Orvex::GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
    }
    void RemoveFromManager() override
    {
        m_UpdateNode.Unlink();
        m_FixedNode.Unlink();
        m_LateNode.Unlink();
    }
    int updates = 0;

private:
    Orvex::BehaviourListNode m_UpdateNode;
    Orvex::BehaviourListNode m_FixedNode;
    Orvex::BehaviourListNode m_LateNode;
};

void BM_PlayerLoop(benchmark::State& state)
{
    Object::InitializeAllClasses();
    InputManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
    SetTimeManagerRealtimeClock(&ScriptedNow);
    bench::InstallManager(kTimeManager, ClassID(TimeManager));
    bench::InstallManager(kInputManager, ClassID(InputManager));
    bench::InstallManager(kDelayedCallManager, ClassID(DelayedCallManager));
    GetTimeManager().AfterLoad(AfterLoadMode::Default);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);

    std::vector<CountingBehaviour*> behaviours;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        CountingBehaviour* behaviour = ORVEX_NEW(CountingBehaviour, kMemBaseObject)(kMemBaseObject);
        behaviour->AddToManager();
        behaviours.push_back(behaviour);
    }

    int64_t frames = 0;
    for (auto _ : state)
    {
        gNow += 1.0 / 60.0;
        PlayerLoop(true, false, nullptr);
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["fixed steps/frame"] = double(GetTimeManager().GetFrameCount()) > 0
                                              ? GetTimeManager().GetFixedTime() / 0.02 / double(frames)
                                              : 0.0;

    for (CountingBehaviour* behaviour : behaviours)
    {
        behaviour->RemoveFromManager();
        Object::DestroyWithoutUnpersist(behaviour);
    }
    bench::RemoveManager(kDelayedCallManager);
    bench::RemoveManager(kInputManager);
    bench::RemoveManager(kTimeManager);
    SetTimeManagerRealtimeClock(nullptr);
}
} // namespace

BENCHMARK(BM_PlayerLoop)->Arg(0)->Arg(10000)->ArgName("behaviours");

// Frames per second of the player over the shipped first level, headless on llvmpipe (EGL
// pbuffer, 1024 x 768), with its HUD, in-level menus and sky (range 1) and without them
// (range 0): the data is built from the shipped sources, the boot scene leading straight
// into the level; and over the shipped main menu beside a scene of the main camera alone.
// Each iteration times a short and a long run; their difference leaves out start-up and
// loading.
namespace
{
using Json = nlohmann::json;

const int kShortRun = 300;
const int kLongRun = 900;

Json ReadJson(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Json::parse(in);
}

void WriteJson(const std::string& path, const Json& json)
{
    std::ofstream(path, std::ios::binary) << json.dump(2);
}

// The data folder of the shipped sources with these scenes in build order, the boot scene's
// splash leading straight into nextScene, the sources edited first; empty when it cannot be
// built.
std::string BuildData(const std::string& name, const Json& scenes, const std::string& nextScene,
                      const std::function<void(const std::string& sources)>& edit)
{
    const std::string root =
        (std::filesystem::temp_directory_path() / ("orvex_bench_" + name + "_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, root + "/Sources", std::filesystem::copy_options::recursive);
    Json build = ReadJson(root + "/Sources/Build.json");
    build["scenes"] = scenes;
    WriteJson(root + "/Sources/Build.json", build);
    Json boot = ReadJson(root + "/Sources/Scenes/Boot.json");
    for (Json& object : boot["objects"])
        if (object.value("name", "") == "BootSplash")
            for (Json& component : object["components"])
                if (component.value("script", "") == "Splashscreen")
                    component["fields"]["nextLevel"] = nextScene;
    WriteJson(root + "/Sources/Scenes/Boot.json", boot);
    edit(root + "/Sources");
    const CommandRun made =
        RunCommand("'" ORVEX_DATA_BUILDER_PATH "' --content '" + root + "/Sources' '" + root + "/Data' 2>&1");
    return made.exitCode == 0 ? root : std::string();
}

// The data folder of the level with or without its UI and sky.
std::string BuildLevelData(bool withLevelUI)
{
    return BuildData(withLevelUI ? "level_ui" : "level_bare", {"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"},
                     "Chapter_1_Level_1", [withLevelUI](const std::string& sources) {
                         if (withLevelUI)
                             return;
                         Json level = ReadJson(sources + "/Scenes/Chapter_1_Level_1.json");
                         Json kept = Json::array();
                         for (const Json& object : level["objects"])
                             if (object.value("prefab", "") != "LevelUI" && object.value("prefab", "") != "LevelSky")
                                 kept.push_back(object);
                         level["objects"] = kept;
                         WriteJson(sources + "/Scenes/Chapter_1_Level_1.json", level);
                     });
}

// The data folder of the main menu, or of a scene holding only the main camera in its place.
std::string BuildMenuData(bool withMenu)
{
    if (withMenu)
        return BuildData("menu", {"Boot", "LoadingScreen", "MainMenu"}, "MainMenu", [](const std::string&) {});
    return BuildData("empty", {"Boot", "LoadingScreen", "EmptyScene"}, "EmptyScene", [](const std::string& sources) {
        WriteJson(sources + "/Scenes/EmptyScene.json", Json{{"objects", {Json{{"prefab", "MainCamera"}}}}});
    });
}

double SecondsOfRun(const std::string& root, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    const CommandRun run = RunCommand("cd '" + root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + root +
                                      "/home' '" ORVEX_PLAYER_PATH "' -frames " + std::to_string(frames) + " '" + root +
                                      "/Data' >/dev/null 2>&1; echo $?");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(root + "/home");
    return run.output.rfind("0", 0) == 0 ? seconds : -1.0;
}

// Times the frames of the data's runs: each iteration a short and a long run.
void TimeFrames(benchmark::State& state, const std::string& root)
{
    if (root.empty())
    {
        state.SkipWithError("the data could not be built");
        return;
    }
    double frameSeconds = 0.0;
    int64_t measured = 0;
    for (auto _ : state)
    {
        const double shortRun = SecondsOfRun(root, kShortRun);
        const double longRun = SecondsOfRun(root, kLongRun);
        if (shortRun < 0.0 || longRun < 0.0)
        {
            state.SkipWithError("the player failed");
            break;
        }
        state.SetIterationTime(longRun - shortRun);
        frameSeconds += longRun - shortRun;
        measured += kLongRun - kShortRun;
    }
    if (measured > 0 && frameSeconds > 0.0)
        state.counters["frames/s"] = double(measured) / frameSeconds;
    std::filesystem::remove_all(root);
}

void BM_ShippedLevelFrames(benchmark::State& state)
{
    TimeFrames(state, BuildLevelData(state.range(0) != 0));
}

// The shipped main menu (range 1) beside a scene of the main camera alone (range 0).
void BM_ShippedMenuFrames(benchmark::State& state)
{
    TimeFrames(state, BuildMenuData(state.range(0) != 0));
}

// CPU time over wall time of the shipped player in batch mode (no rendering) over its own
// data: a frame loop with little to do, where idle job workers must sleep, not spin.
void BM_BatchModeCpuOverWall(benchmark::State& state)
{
    const std::string home =
        (std::filesystem::temp_directory_path() / ("orvex_bench_batch_" + std::to_string(getpid()))).string();
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state)
    {
        rusage before = {};
        getrusage(RUSAGE_CHILDREN, &before);
        const auto start = std::chrono::steady_clock::now();
        const CommandRun run = RunCommand("ORVEX_APP_ROOT='" + home + "' '" ORVEX_PLAYER_PATH "' -batchmode -frames " +
                                          std::to_string(state.range(0)) + " >/dev/null 2>&1; echo $?");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage after = {};
        getrusage(RUSAGE_CHILDREN, &after);
        std::filesystem::remove_all(home);
        if (run.output.rfind("0", 0) != 0)
        {
            state.SkipWithError("the player failed");
            break;
        }
        const auto time = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
        cpu += time(after.ru_utime) - time(before.ru_utime) + time(after.ru_stime) - time(before.ru_stime);
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    if (wall > 0.0)
        state.counters["CPU/wall"] = cpu / wall;
}
} // namespace

BENCHMARK(BM_BatchModeCpuOverWall)->Arg(600)->Arg(6000)->ArgName("frames")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedLevelFrames)->Arg(0)->Arg(1)->ArgName("levelUI")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedMenuFrames)->Arg(0)->Arg(1)->ArgName("menu")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
