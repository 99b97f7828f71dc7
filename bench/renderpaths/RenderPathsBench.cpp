// One lit scene on the OpenGL ES device (llvmpipe through headless EGL), rendered through the
// deferred shading path and through the forward path in the same run: a wall of 64 cubes with
// the builder's diffuse lit shader, lit by 32 point lights (each drawn per pixel on both paths),
// into a 256x256 target. Compare the two frame times; each benchmark first checks that its path
// shows the lit wall and reports how far its picture is from the other path's.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include "bench/BenchGraphicsClasses.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"

namespace
{
constexpr int kSize = 256;
constexpr int kColumns = 8;
constexpr int kCubes = kColumns * kColumns;
constexpr int kLightColumns = 8;
constexpr int kLights = 32;
constexpr float kSpacing = 1.2f;

void RegisterClassesOnce()
{
    bench::RegisterGraphicsClassesOnce();
    if (GetLightManagerPtr() == nullptr)
        InitializeLightManager();
}

std::string ReadShaderSource(const char* fileName)
{
    std::ifstream stream(GetBuiltinShaderSourceFolder() + "/" + fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

template <class T> T* MakeRegistered()
{
    T* object = static_cast<T*>(ConstructObject<T>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(object);
    UnlockObjectCreation();
    return object;
}

// The wall, its lights, the camera and everything the deferred path reads: the built-in
// resources (light volumes, the copy out of the intermediate target), the graphics settings'
// deferred shader and the built-in textures. Made once for the run; both benchmarks draw it.
class LitWallScene
{
public:
    bool Build(std::string& error)
    {
        RegisterClassesOnce();
        SetHeadlessBackBufferSizeGLES(kSize, kSize);
        m_Device = CreateGfxDeviceGLES(5);
        if (m_Device == nullptr)
            return error = "no OpenGL ES device", false;
        SetActiveGraphicsDevice(m_Device);
        GetCameraManager().SetWindowRect(Rectf(0, 0, kSize, kSize));

        m_Folder = (std::filesystem::temp_directory_path() / ("orvex-bench-renderpaths-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(m_Folder);
        if (!WriteBuiltinResources(m_Folder, error))
            return false;
        if (GetPersistentManager() == nullptr)
            CreatePersistentManager();
        GetPersistentManager()->SetPathRemap("library/orvex default resources", m_Folder + "/" + kBuiltinResourcesFileName);
        Shader::DeleteErrorPlaceholder();
        GetBuiltinResourceManager().InitializeResources();
        InitializeBuiltinTextures();
        CreateTempRenderTexturePool();

        ScriptMapper* mapper = MakeRegistered<ScriptMapper>();
        SetManagerByIndex(kScriptMapper, mapper);
        mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Internal-BlitCopy.shader"), "Hidden/BlitCopy");
        GraphicsSettings* settings = static_cast<GraphicsSettings*>(
            Object::Produce(ClassID(GraphicsSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        settings->Reset();
        const std::string shading = ReadShaderSource("Internal-DeferredShading.shader");
        const std::string lit = ReadShaderSource("Lit-Diffuse.shader");
        if (shading.empty() || lit.empty())
            return error = "the deferred shading or lit shader source is missing", false;
        settings->GetDeferred().m_Shader = PPtr<Shader>(MakeRegisteredShader(shading));
        SetManagerByIndex(kGraphicsSettings, settings);

        Shader* litShader = MakeRegisteredShader(lit);
        if (!litShader->IsSupported())
            return error = "the lit shader does not run on the device", false;
        Material* white = Material::CreateMaterial(*litShader, 0);
        white->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(1, 1, 1, 1));
        Mesh* cube = CreateCubeMesh();
        if (white == nullptr || cube == nullptr)
            return error = "the wall's material or mesh cannot be made", false;

        const float half = float(kColumns - 1) * kSpacing * 0.5f;
        for (int i = 0; i < kCubes; ++i)
        {
            Orvex::GameObject& object =
                CreateGameObjectWithHideFlags("Cube", false, 0, "Transform", "MeshFilter", "MeshRenderer", nullptr);
            object.GetTransformPtr()->SetPosition(
                Vector3f(float(i % kColumns) * kSpacing - half, float(i / kColumns) * kSpacing - half, 0.0f));
            static_cast<MeshFilter*>(object.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(cube));
            auto& renderer = *static_cast<MeshRenderer*>(object.GetComponentByClassID(ClassID(MeshRenderer)));
            renderer.SetMaterialCount(1);
            renderer.SetMaterial(PPtr<Material>(white), 0);
            object.Activate();
        }
        // Eight columns of four lights in front of the wall, each reaching a few cubes.
        const float lightHalfX = float(kLightColumns - 1) * 0.5f;
        const float lightHalfY = float(kLights / kLightColumns - 1) * 0.5f;
        for (int l = 0; l < kLights; ++l)
        {
            Orvex::GameObject& object = CreateGameObjectWithHideFlags("Lamp", false, 0, "Transform", "Light", nullptr);
            object.GetTransformPtr()->SetPosition(Vector3f((float(l % kLightColumns) - lightHalfX) * 1.2f,
                                                           (float(l / kLightColumns) - lightHalfY) * 2.0f, -1.2f));
            Light& light = *static_cast<Light*>(object.GetComponentByClassID(ClassID(Light)));
            light.SetType(kLightKindPoint);
            light.SetRange(2.5f);
            light.SetColor(ColorRGBAf(l % 3 == 0 ? 1.0f : 0.3f, l % 3 == 1 ? 1.0f : 0.3f, l % 3 == 2 ? 1.0f : 0.3f, 1.0f));
            light.SetIntensity(1.0f);
            // Per pixel on the forward path too, whatever the quality level's pixel light count.
            light.SetRenderMode(kLightRenderModeImportant);
            object.Activate();
        }

        Orvex::GameObject& cameraObject = CreateGameObjectWithHideFlags("Camera", false, 0, "Transform", "Camera", nullptr);
        cameraObject.GetTransformPtr()->SetPosition(Vector3f(0, 0, -20));
        m_Camera = static_cast<Camera*>(cameraObject.GetComponentByClassID(ClassID(Camera)));
        m_Camera->SetOrthographic(false);
        m_Camera->SetFieldOfView(30.0f);
        m_Camera->SetClearFlags(kClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        cameraObject.Activate();
        m_Target = GetTempRenderTexturePool()->GetTempBuffer(kSize, kSize, kDepthFormat24, kRTFormatARGB32);
        if (m_Target == nullptr)
            return error = "no camera target", false;
        m_Camera->SetTargetTexture(m_Target);
        FlushRendererUpdates();
        return true;
    }

    void Render(int renderingPath)
    {
        m_Camera->SetRenderingPath(renderingPath);
        FlushRendererUpdates();
        CameraCullingResults results;
        m_Camera->Cull(results);
        m_Camera->Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        // The frame is done when the rasteriser is.
        m_Device->FinishRendering();
    }

    std::vector<uint8_t> Picture(int renderingPath)
    {
        Render(renderingPath);
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4, 0);
        if (!RenderTexture::SetActive(m_Target) || !m_Device->CaptureScreenshot(RectInt{0, 0, kSize, kSize}, pixels.data()))
            pixels.clear();
        RenderTexture::SetActive(nullptr);
        return pixels;
    }

    bool ResolvesTo(int renderingPath)
    {
        m_Camera->SetRenderingPath(renderingPath);
        return CalculateRenderingPath(*m_Camera) == renderingPath;
    }

private:
    GfxDeviceGLES* m_Device = nullptr;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    std::string m_Folder;
};

LitWallScene* SharedScene(std::string& error)
{
    static std::string buildError;
    static LitWallScene* const scene = [] {
        LitWallScene* made = new LitWallScene();
        if (!made->Build(buildError))
        {
            delete made;
            return static_cast<LitWallScene*>(nullptr);
        }
        return made;
    }();
    error = buildError;
    return scene;
}

// Pixels brighter than the clear colour, and the largest channel difference to another picture.
int LitPixels(const std::vector<uint8_t>& pixels)
{
    int lit = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 24 ? 1 : 0;
    return lit;
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int largest = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (i % 4 != 3)
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

void RenderThroughPath(benchmark::State& state, int renderingPath, int otherPath)
{
    std::string error;
    LitWallScene* scene = SharedScene(error);
    if (scene == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!scene->ResolvesTo(renderingPath))
    {
        state.SkipWithError("the camera does not take this rendering path on this device");
        return;
    }
    const std::vector<uint8_t> picture = scene->Picture(renderingPath);
    const std::vector<uint8_t> other = scene->Picture(otherPath);
    const int lit = LitPixels(picture);
    // A frame that shows no lit wall drew nothing, and its time would mean nothing.
    if (lit < kSize * kSize / 8)
    {
        state.SkipWithError("the frame shows no lit wall");
        return;
    }
    for (auto _ : state)
        scene->Render(renderingPath);
    state.counters["lights"] = kLights;
    state.counters["cubes"] = kCubes;
    state.counters["litPixels"] = lit;
    state.counters["maxDiffToOther"] = LargestDifference(picture, other);
}

void BM_DeferredShading(benchmark::State& state)
{
    RenderThroughPath(state, kRenderPathDeferred, kRenderPathForward);
}
BENCHMARK(BM_DeferredShading)->Name("Lights32/deferred shading")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Forward(benchmark::State& state)
{
    RenderThroughPath(state, kRenderPathForward, kRenderPathDeferred);
}
BENCHMARK(BM_Forward)->Name("Lights32/forward")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
