// A level of N game objects, each with its transform, read from a "mem:" file through the
// load-scene operation and the preload manager; then what the player does to a level's
// objects at quit: the "OnApplicationQuit" broadcast to every active game object and the
// level unload. Both should grow with N alike.
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SceneTransitions.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"

namespace
{
// References are written as file references, as in player data.
constexpr uint32_t kFileFlags = 0x1;
// The engine's printed lines ("UnloadTime: ...") stay out of the results.
constexpr int kLogPrintfStream = 5;

int QuietPrintf(int stream, const char*, va_list)
{
    return stream == kLogPrintfStream ? 0 : 1;
}

void SetUpEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    BuildMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
    SetConsoleOverride(&QuietPrintf);
}

std::string LevelPath(int count)
{
    return "mem:/level_lifetime_" + std::to_string(count);
}

// Written once per size: N root game objects, each with its transform. The memory file
// reads the bytes in place, so they stay for the run.
void MountLevel(int count)
{
    static std::map<int, std::vector<uint8_t>> files;
    if (files.count(count) != 0)
        return;
    std::vector<Orvex::GameObject*> live;
    std::vector<uint8_t>& bytes = files[count];
    {
        WriteReferenceMapping mapping;
        SerializedFileWriter writer;
        for (int i = 0; i < count; ++i)
        {
            Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Actor", "Transform", nullptr);
            mapping.Map(gameObject, 0, int64_t(2 * i + 1));
            mapping.Map(*gameObject.GetTransformPtr(), 0, int64_t(2 * i + 2));
            live.push_back(&gameObject);
        }
        for (int i = 0; i < count; ++i)
        {
            writer.AddObject(int64_t(2 * i + 1), *live[size_t(i)], kFileFlags);
            writer.AddObject(int64_t(2 * i + 2), *live[size_t(i)]->GetTransformPtr(), kFileFlags);
        }
        bytes = writer.Write();
    }
    for (Orvex::GameObject* gameObject : live)
        DestroyObjectImmediate(gameObject);
    FileSystem& fileSystem = GetFileSystem();
    fileSystem.MountMemoryFileSystem();
    fileSystem.Memory()->CreateSingleBlockFile(LevelPath(count).c_str(), bytes.data(), bytes.size(), false);
}

int LiveGameObjectCount()
{
    return Object::FindObjectsOfType(ClassID(GameObject), nullptr, false);
}

// The level read and activated as an additive scene load, run to its end.
bool LoadLevel(int count)
{
    LoadSceneOperation* operation =
        CreateLoadSceneOperation(LevelPath(count), "", -1, LoadSceneOperation::kLoadSceneAdditive, false);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    const bool done = operation->IsDone();
    operation->Release();
    return done;
}

void QuitAndUnloadLevel()
{
    MessageData data;
    SendMessageToAllActiveGameObjects(kApplicationQuit, data);
    UnloadSceneObjects();
}

// Ends an iteration, timing paused: clears what is left, and on an error skips the run.
bool EndIteration(benchmark::State& state, const char* error)
{
    UnloadSceneObjects();
    DestroyPersistentManager();
    if (error != nullptr)
    {
        state.SkipWithError(error);
        return false;
    }
    state.ResumeTiming();
    return true;
}

enum class Measured
{
    kLoad,
    kQuitAndUnload,
};

// Loads the level each iteration and measures one part of its life.
void RunLevelLifetime(benchmark::State& state, Measured measured)
{
    SetUpEngine();
    const int count = int(state.range(0));
    MountLevel(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        CreatePersistentManager();
        if (measured == Measured::kLoad)
            state.ResumeTiming();
        const bool loaded = LoadLevel(count);
        if (measured == Measured::kLoad)
            state.PauseTiming();

        const char* error = loaded && LiveGameObjectCount() == count ? nullptr : "the level was not loaded whole";
        if (error == nullptr && measured == Measured::kQuitAndUnload)
        {
            state.ResumeTiming();
            QuitAndUnloadLevel();
            state.PauseTiming();
            if (LiveGameObjectCount() != 0)
                error = "game objects outlived the unload";
        }
        if (!EndIteration(state, error))
            break;
    }
    ReleasePreloadManager();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_LevelLoad(benchmark::State& state)
{
    RunLevelLifetime(state, Measured::kLoad);
}

void BM_LevelQuitAndUnload(benchmark::State& state)
{
    RunLevelLifetime(state, Measured::kQuitAndUnload);
}
} // namespace

// The reads run on the preload thread: times are wall-clock.
BENCHMARK(BM_LevelLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelQuitAndUnload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
