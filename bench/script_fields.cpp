// Script fields through the transfer passes: one script component's fields written, read
// back with the cached command list, and read byte-swapped (whose list is built for every
// transfer), over a script of scalars, a string and a list of floats.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
class FieldBenchScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldBenchScript)
public:
    bool enabledFlag = true;
    int32_t count = 3;
    int16_t level = 2;
    int64_t score = 1000;
    float speed = 1.5f;
    double precise = 0.25;
    ScriptString title = "bench";
    ScriptList<float> samples;
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::FieldBenchScript, kGameImageName, "Game", "FieldBenchScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(enabledFlag);
    ORVEX_FIELD(count);
    ORVEX_FIELD(level);
    ORVEX_FIELD(score);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(precise);
    ORVEX_FIELD(title);
    ORVEX_FIELD(samples);
}

namespace
{
class FieldScene
{
public:
    FieldScene()
    {
        static const bool registered = [] {
            RegisterScriptingLibrary();
            Game::FieldBenchScript::StaticClass();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        Object::InitializeAllClasses();
        bench::InstallManager(kMonoManager, ClassID(MonoManager));
        MonoManager& manager = static_cast<MonoManager&>(*ManagerByIndex(kMonoManager));
        manager.GetAssemblyNames() = {"OrvexEngine.dll", "Game.dll"};
        manager.AfterLoad(AfterLoadMode::LoadedFromFile);
        m_Script = CreateMonoScriptForClass(Game::FieldBenchScript::StaticClass());
        component = static_cast<MonoBehaviour*>(
            Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
        component->SetScript(m_Script->GetInstanceID());
        auto* script = static_cast<Game::FieldBenchScript*>(component->GetInstance());
        script->samples = ScriptList<float>::New();
        for (int i = 0; i < 64; ++i)
            script->samples.Add(float(i));
    }
    ~FieldScene()
    {
        DestroySingleObject(component);
        DestroySingleObject(m_Script);
        bench::RemoveManager(kMonoManager);
    }
    void Write(dynamic_array<uint8_t>& out)
    {
        out.clear();
        StreamWriteTransfer transfer(out, 0);
        TransferScriptFields(transfer, component->GetInstance(), component->GetManagedClass(), component->GetScriptCache());
    }
    template <class Reader> void Read(const dynamic_array<uint8_t>& data)
    {
        Reader transfer(data.data(), data.size(), 0, kMemTempAlloc);
        TransferScriptFields(transfer, component->GetInstance(), component->GetManagedClass(), component->GetScriptCache());
    }

    MonoBehaviour* component = nullptr;

private:
    MonoScript* m_Script = nullptr;
};

void BM_ScriptFieldsWrite(benchmark::State& state)
{
    FieldScene scene;
    dynamic_array<uint8_t> out(kMemTempAlloc);
    for (auto _ : state)
    {
        scene.Write(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}

void BM_ScriptFieldsRead(benchmark::State& state)
{
    FieldScene scene;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    scene.Write(data);
    for (auto _ : state)
        scene.Read<StreamReadTransfer>(data);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

// Bytes read as the other byte order (values differ; the list is built on every read).
void BM_ScriptFieldsReadSwapped(benchmark::State& state)
{
    FieldScene scene;
    // Counts read swapped would be refused: an empty string and list keep the walk whole.
    auto* script = static_cast<Game::FieldBenchScript*>(scene.component->GetInstance());
    script->title = "";
    script->samples.Clear();
    dynamic_array<uint8_t> data(kMemTempAlloc);
    scene.Write(data);
    for (auto _ : state)
        scene.Read<SwappedStreamReadTransfer>(data);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
} // namespace

BENCHMARK(BM_ScriptFieldsWrite);
BENCHMARK(BM_ScriptFieldsRead);
BENCHMARK(BM_ScriptFieldsReadSwapped);
