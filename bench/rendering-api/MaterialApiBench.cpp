// Material colours as game code sets them every frame: 10,000 SetColor calls through the
// scripting API (wrapper, bound native, engine material) beside the same calls made directly
// on the engine's Material.
#include <benchmark/benchmark.h>
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"

namespace
{
constexpr int kCallsPerIteration = 10000;

const char kShaderText[] =
    "Shader \"Bench/Tint\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } "
    "SubShader { Pass { Color [_Color] } } }";

// One shader and one material for the whole run, with their script handles.
struct Scene
{
    Shader* shader = nullptr;
    Ref<OrvexEngine::Shader> shaderHandle;
    Ref<OrvexEngine::Material> material;
    int32_t colorID = -1;
};

Scene& GetScene()
{
    static Scene scene = [] {
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        Object::InitializeAllClasses();
        Scene made;
        made.shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
        made.shader->SetScriptText(kShaderText);
        made.shaderHandle = NewScriptObject<OrvexEngine::Shader>();
        BindManagedWrapper(made.shaderHandle.Get(), *made.shader);
        made.material = NewScriptObject<OrvexEngine::Material>(made.shaderHandle);
        made.colorID = OrvexEngine::Shader::PropertyToID(ScriptString("_Color"));
        return made;
    }();
    return scene;
}

// The colour changes a little each call, as a fade would.
float Step(int i)
{
    return float(i & 255) / 255.0f;
}

void BM_SetColorThroughTheApi(benchmark::State& state)
{
    Scene& scene = GetScene();
    OrvexEngine::Material& material = *scene.material;
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerIteration; ++i)
            material.SetColor(scene.colorID, OrvexEngine::Color(Step(i), 0.5f, 0.25f, 1.0f));
    }
    benchmark::DoNotOptimize(material.GetColor(scene.colorID));
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}
BENCHMARK(BM_SetColorThroughTheApi);

void BM_SetColorDirect(benchmark::State& state)
{
    Scene& scene = GetScene();
    Material& material = *static_cast<Material*>(scene.material->GetCachedPtr());
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerIteration; ++i)
            material.SetColor(scene.colorID, ColorRGBAf(Step(i), 0.5f, 0.25f, 1.0f));
    }
    benchmark::DoNotOptimize(material.GetColor(scene.colorID));
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}
BENCHMARK(BM_SetColorDirect);

// By name, as `material.color = ...` does: each call interns the name first.
void BM_SetColorByNameThroughTheApi(benchmark::State& state)
{
    Scene& scene = GetScene();
    OrvexEngine::Material& material = *scene.material;
    const ScriptString name("_Color");
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerIteration; ++i)
            material.SetColor(name, OrvexEngine::Color(Step(i), 0.5f, 0.25f, 1.0f));
    }
    benchmark::DoNotOptimize(material.GetColor(scene.colorID));
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}
BENCHMARK(BM_SetColorByNameThroughTheApi);
} // namespace
