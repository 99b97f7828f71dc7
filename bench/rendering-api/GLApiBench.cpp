// Immediate-mode quads as the game's image-effect utilities draw them: GL.Begin(QUADS), four
// Vertex3 calls a quad and GL.End() through the scripting API (wrapper, bound native, device),
// beside the same immediate-mode calls made directly on the OpenGL ES device (llvmpipe
// through headless EGL). Both draw with the pass a Material.SetPass set up.
#include <benchmark/benchmark.h>
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Scripting/Bindings/MaterialNatives.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"

namespace
{
constexpr int kQuadsPerPrimitive = 64;
// Primitives between frame ends, as a frame of effects draws a few hundred quads.
constexpr int kPrimitivesPerFrame = 50;
constexpr int kSize = 256;

const char kShaderText[] = "Shader \"Bench/Flat\" { Properties { _Color (\"c\", Color) = (1,0.5,0.25,1) } "
                           "SubShader { Pass { ZTest Always Cull Off ZWrite Off Color [_Color] } } }";

struct Scene
{
    GfxDeviceGLES* device = nullptr;
    Shader* shader = nullptr;
    Ref<OrvexEngine::Shader> shaderHandle;
    Ref<OrvexEngine::Material> material;
};

Scene& GetScene()
{
    static Scene scene = [] {
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        Object::InitializeAllClasses();
        Scene made;
        SetHeadlessBackBufferSizeGLES(kSize, kSize);
        made.device = CreateGfxDeviceGLES(5);
        if (made.device == nullptr)
            return made;
        SetActiveGraphicsDevice(made.device);
        SetRealGraphicsDevice(made.device);
        made.device->BeginFrame();
        made.device->SetViewport(RectInt{0, 0, kSize, kSize});
        made.shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
        made.shader->SetScriptText(kShaderText);
        made.shaderHandle = NewScriptObject<OrvexEngine::Shader>();
        BindManagedWrapper(made.shaderHandle.Get(), *made.shader);
        made.material = NewScriptObject<OrvexEngine::Material>(made.shaderHandle);
        OrvexEngine::GL::LoadOrtho();
        return made;
    }();
    return scene;
}

// The quads of one primitive over the unit square, shifted a little each primitive.
float Shift(int primitive)
{
    return float(primitive % 16) / 1024.0f;
}

// Ends the frame now and then, so the device recycles its buffers as in a running game; the
// present forgets the bound pass, which is set again as a frame's first effect would.
void NextPrimitive(Scene& scene, int& primitive)
{
    if (++primitive % kPrimitivesPerFrame != 0)
        return;
    scene.device->EndFrame();
    scene.device->PresentFrame();
    scene.device->BeginFrame();
    scene.material->SetPass(0);
}

void BM_ImmediateQuadsThroughTheApi(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (scene.device == nullptr || !scene.material->SetPass(0))
    {
        state.SkipWithError("no OpenGL ES device or pass");
        return;
    }
    int primitive = 0;
    for (auto _ : state)
    {
        const float s = Shift(primitive);
        OrvexEngine::GL::Begin(OrvexEngine::GL::QUADS);
        for (int q = 0; q < kQuadsPerPrimitive; ++q)
        {
            const float x = float(q % 8) / 8.0f + s, y = float(q / 8) / 8.0f;
            OrvexEngine::GL::Vertex3(x, y, 0.0f);
            OrvexEngine::GL::Vertex3(x, y + 0.1f, 0.0f);
            OrvexEngine::GL::Vertex3(x + 0.1f, y + 0.1f, 0.0f);
            OrvexEngine::GL::Vertex3(x + 0.1f, y, 0.0f);
        }
        OrvexEngine::GL::End();
        NextPrimitive(scene, primitive);
    }
    scene.device->FinishRendering();
    state.SetItemsProcessed(state.iterations() * kQuadsPerPrimitive);
}
BENCHMARK(BM_ImmediateQuadsThroughTheApi)->UseRealTime();

void BM_ImmediateQuadsOnTheDevice(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (scene.device == nullptr || !scene.material->SetPass(0))
    {
        state.SkipWithError("no OpenGL ES device or pass");
        return;
    }
    GfxDevice& device = *scene.device;
    int primitive = 0;
    for (auto _ : state)
    {
        const float s = Shift(primitive);
        device.ImmediateBegin(kPrimitiveQuads, GetImmediateDrawingChannels());
        for (int q = 0; q < kQuadsPerPrimitive; ++q)
        {
            const float x = float(q % 8) / 8.0f + s, y = float(q / 8) / 8.0f;
            device.ImmediateVertex(x, y, 0.0f);
            device.ImmediateVertex(x, y + 0.1f, 0.0f);
            device.ImmediateVertex(x + 0.1f, y + 0.1f, 0.0f);
            device.ImmediateVertex(x + 0.1f, y, 0.0f);
        }
        device.ImmediateEnd();
        NextPrimitive(scene, primitive);
    }
    scene.device->FinishRendering();
    state.SetItemsProcessed(state.iterations() * kQuadsPerPrimitive);
}
BENCHMARK(BM_ImmediateQuadsOnTheDevice)->UseRealTime();
} // namespace
