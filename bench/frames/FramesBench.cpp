// Frames on the OpenGL ES device (llvmpipe through headless EGL): 1,000 sprites a frame drawn
// through an orthographic camera (cull, sort, batch, draw), beside a hand-written GL loop that
// draws the same quads from one buffer with the same program; and a camera's culling of
// 10,000 renderers beside a plain loop doing the same box-plane tests. Compare the pairs.
#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "bench/BenchGraphicsClasses.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

namespace
{
constexpr int kSize = 256;
constexpr int kSpriteCount = 1000;
constexpr int kSpriteColumns = 40;
constexpr int kCulledCount = 10000;
constexpr int kCulledColumns = 100;
// The sprites' grid fills the view; the culled grid reaches well beyond it.
constexpr float kSpriteSpacing = 1.0f;
constexpr float kOrthographicSize = 13.0f;

std::string ReadSpriteShaderText()
{
    std::ifstream file(GetBuiltinShaderSourceFolder() + "/Sprites-Default.shader");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The GLSL ES program of the shader text: between "!!GLES3 and the closing quote.
std::string ProgramOfShaderText(const std::string& text)
{
    const std::string marker = "\"!!GLES3";
    const size_t start = text.find(marker);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find('"', start + marker.size());
    return end == std::string::npos ? "" : text.substr(start + marker.size(), end - start - marker.size());
}

Vector3f GridPosition(int index, int columns, float spacing)
{
    const float half = float(columns - 1) * spacing * 0.5f;
    return Vector3f(float(index % columns) * spacing - half, float(index / columns) * spacing - half * 0.625f, 0.0f);
}

// A device on the headless context, an orthographic camera over the centre and a grid of
// sprite renderers sharing one sprite and material.
// One device for the whole run, as a player has; each scene draws with it.
GfxDeviceGLES* SharedDevice()
{
    static GfxDeviceGLES* const device = [] {
        SetHeadlessBackBufferSizeGLES(kSize, kSize);
        GfxDeviceGLES* made = CreateGfxDeviceGLES(5);
        if (made != nullptr)
            SetActiveGraphicsDevice(made);
        return made;
    }();
    return device;
}

class SpriteScene
{
public:
    bool Build(int count, int columns, std::string& error)
    {
        bench::RegisterGraphicsClassesOnce();
        m_Device = SharedDevice();
        if (m_Device == nullptr)
            return error = "no OpenGL ES device", false;
        m_Device->BeginFrame();
        GetCameraManager().SetWindowRect(Rectf(0, 0, kSize, kSize));

        Shader* shader = static_cast<Shader*>(Keep(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default)));
        shader->Reset();
        if (!shader->SetScriptText(ReadSpriteShaderText()))
            return error = "the sprite shader does not parse", false;
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        m_Texture = CreateTexture2DAsset("BenchSprite", 4, 4, kTexFormatRGBA32, white.data(), false);
        Keep(m_Texture);
        m_Texture->UploadToGfxDevice();
        Sprite* sprite = CreateSpriteAsset("BenchSprite", *m_Texture, Rectf(0, 0, 4, 4), Vector2f(0.5f, 0.5f), 4.0f);
        Keep(sprite);
        m_Material = Material::CreateMaterial(*shader, 0);
        Keep(m_Material);
        m_Material->SetTexture(PropertyNameToIndex("_MainTex"), m_Texture);

        Orvex::GameObject& cameraObject = NewGameObject("Camera", "Camera");
        cameraObject.GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        m_Camera = static_cast<Camera*>(cameraObject.GetComponentByClassID(ClassID(Camera)));
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(kOrthographicSize);
        m_Camera->SetClearFlags(kClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1));

        for (int i = 0; i < count; ++i)
        {
            // Set up before activation, as a loaded scene is: activation enters the renderer scene.
            Orvex::GameObject& gameObject = NewGameObject("Sprite", "SpriteRenderer", false);
            gameObject.GetTransformPtr()->SetPosition(GridPosition(i, columns, kSpriteSpacing));
            auto* renderer = static_cast<SpriteRenderer*>(gameObject.GetComponentByClassID(ClassID(SpriteRenderer)));
            renderer->SetSprite(PPtr<Sprite>(sprite));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(PPtr<Material>(m_Material), 0);
            gameObject.Activate();
        }
        FlushRendererUpdates();
        return true;
    }

    ~SpriteScene()
    {
        for (Orvex::GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            DestroySingleObject(*it);
        FlushRendererUpdates();
    }

    GfxDeviceGLES& GetDevice() const { return *m_Device; }
    Camera& GetCamera() const { return *m_Camera; }
    Texture2D& GetTexture() const { return *m_Texture; }

private:
    Object* Keep(Object* object)
    {
        if (object != nullptr)
            m_Assets.push_back(object);
        return object;
    }

    Orvex::GameObject& NewGameObject(const char* name, const char* component, bool activate = true)
    {
        Orvex::GameObject& gameObject = CreateGameObjectWithHideFlags(name, activate, 0, "Transform", component, nullptr);
        m_GameObjects.push_back(&gameObject);
        return gameObject;
    }

    GfxDeviceGLES* m_Device = nullptr;
    Camera* m_Camera = nullptr;
    Texture2D* m_Texture = nullptr;
    Material* m_Material = nullptr;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Assets;
};

// The sprites are white over a blue background and cover the centre: a frame that does not
// show white there drew nothing, and its time would mean nothing.
bool CentreShowsSprite(GfxDeviceGLES& device, benchmark::State& state)
{
    uint8_t pixel[4] = {};
    if (device.CaptureScreenshot(RectInt{kSize / 2, kSize / 2, 1, 1}, pixel) && pixel[0] == 255 && pixel[1] == 255 &&
        pixel[2] == 255)
        return true;
    state.SkipWithError("the frame shows no sprite at its centre");
    return false;
}

bool BuildOrSkip(SpriteScene& scene, int count, int columns, benchmark::State& state)
{
    std::string error;
    if (scene.Build(count, columns, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_SpritesThroughCamera(benchmark::State& state)
{
    SpriteScene scene;
    if (!BuildOrSkip(scene, kSpriteCount, kSpriteColumns, state))
        return;
    GfxDeviceGLES& device = scene.GetDevice();
    FlushRendererUpdates();
    GetCameraManager().RenderOnscreenCameras();
    if (!CentreShowsSprite(device, state))
        return;
    for (auto _ : state)
    {
        FlushRendererUpdates();
        GetCameraManager().RenderOnscreenCameras();
        device.EndFrame();
        device.PresentFrame();
        // The frame is done when the rasteriser is.
        device.FinishRendering();
        device.BeginFrame();
    }
    state.counters["sprites"] = kSpriteCount;
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
}
BENCHMARK(BM_SpritesThroughCamera)->Name("Sprites1000/camera")->Unit(benchmark::kMillisecond)->UseRealTime();

struct SpriteVertex
{
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
};

GLuint CompileStage(const GLFunctionsGLES& gl, GLenum stage, const char* define, const std::string& program)
{
    // The program's first line is its version; the stage is chosen after it.
    const size_t lineEnd = program.find('\n');
    const std::string text = program.substr(0, lineEnd + 1) + "#define " + define + "\n" + program.substr(lineEnd + 1);
    const char* source = text.c_str();
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

void BM_SpritesHandWritten(benchmark::State& state)
{
    // The same scene, so the texture, the camera's matrix and the program text are the same;
    // only its objects are not drawn: every call below is plain GL.
    SpriteScene scene;
    if (!BuildOrSkip(scene, 0, kSpriteColumns, state))
        return;
    const std::string program = ProgramOfShaderText(ReadSpriteShaderText());
    if (program.empty())
    {
        state.SkipWithError("no GLSL ES program in the sprite shader");
        return;
    }
    GfxDeviceGLES& device = scene.GetDevice();
    // An empty frame of the camera binds and clears the back buffer the loop draws into.
    GetCameraManager().RenderOnscreenCameras();
    const GLFunctionsGLES& gl = device.GetApi().gl;
    const GLuint vs = CompileStage(gl, GL_VERTEX_SHADER, "VERTEX", program);
    const GLuint fs = CompileStage(gl, GL_FRAGMENT_SHADER, "FRAGMENT", program);
    const GLuint name = gl.CreateProgram();
    gl.AttachShader(name, vs);
    gl.AttachShader(name, fs);
    gl.BindAttribLocation(name, 0, "_glesVertex");
    gl.BindAttribLocation(name, 1, "_glesColor");
    gl.BindAttribLocation(name, 2, "_glesMultiTexCoord0");
    gl.LinkProgram(name);
    GLint linked = 0;
    gl.GetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        state.SkipWithError("the sprite program does not link");
        return;
    }

    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSpriteCount; ++i)
    {
        const Vector3f p = GridPosition(i, kSpriteColumns, kSpriteSpacing);
        const float corners[4][4] = {{-0.5f, -0.5f, 0, 0}, {-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}, {0.5f, -0.5f, 1, 0}};
        const uint16_t base = uint16_t(vertices.size());
        for (const auto& c : corners)
            vertices.push_back(SpriteVertex{p.x + c[0], p.y + c[1], 0.0f, {255, 255, 255, 255}, c[2], c[3]});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(uint16_t(base + k));
    }
    GLuint buffers[2];
    gl.GenBuffers(2, buffers);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(SpriteVertex)), vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(12));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(16));

    const Matrix4x4f& worldToClip = scene.GetCamera().GetWorldToClipMatrix();
    const TextureRecordGLES* record = FindTextureRecordGLES(scene.GetTexture().GetTextureID());
    const GLuint texture = record != nullptr ? record->texture : 0;
    gl.UseProgram(name);
    gl.UniformMatrix4fv(gl.GetUniformLocation(name, "glstate_matrix_mvp"), 1, GL_FALSE, worldToClip.GetPtr());
    const float white[4] = {1, 1, 1, 1};
    gl.Uniform4fv(gl.GetUniformLocation(name, "_Color"), 1, white);
    gl.Uniform1i(gl.GetUniformLocation(name, "_MainTex"), 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Viewport(0, 0, kSize, kSize);
    gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    const bool drawn = CentreShowsSprite(device, state);
    for (auto _ : state)
    {
        if (!drawn)
            break;
        gl.ClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        gl.Finish();
    }
    state.counters["sprites"] = kSpriteCount;
    state.SetItemsProcessed(state.iterations() * kSpriteCount);
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.DisableVertexAttribArray(2);
    gl.DeleteBuffers(2, buffers);
    gl.DeleteProgram(name);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    device.InvalidateState();
}
BENCHMARK(BM_SpritesHandWritten)->Name("Sprites1000/hand-written GLES")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CullThroughCamera(benchmark::State& state)
{
    SpriteScene scene;
    if (!BuildOrSkip(scene, kCulledCount, kCulledColumns, state))
        return;
    size_t visible = 0;
    for (auto _ : state)
    {
        CameraCullingResults results;
        scene.GetCamera().Cull(results);
        visible = results.visibleNodes.size();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = double(visible);
    state.SetItemsProcessed(state.iterations() * kCulledCount);
}
BENCHMARK(BM_CullThroughCamera)->Name("Cull10000/camera")->Unit(benchmark::kMicrosecond)->UseRealTime();

// The camera's own planes against the scene's own bounds: centre distance against the
// box's projected radius, for each of the planes.
void BM_CullPlainLoop(benchmark::State& state)
{
    SpriteScene scene;
    if (!BuildOrSkip(scene, kCulledCount, kCulledColumns, state))
        return;
    CameraCullingResults once;
    scene.GetCamera().Cull(once);
    const SceneCullingParameters& parameters = once.sceneCullingParameters;
    const std::vector<Plane> planes(parameters.cullingPlanes, parameters.cullingPlanes + parameters.cullingPlaneCount);
    const RendererScene& rendererScene = GetRendererScene();
    const AABB* bounds = rendererScene.GetBounds();
    const int count = rendererScene.GetNodeCount();
    std::vector<int32_t> visible;
    visible.reserve(size_t(count));
    for (auto _ : state)
    {
        visible.clear();
        for (int i = 0; i < count; ++i)
        {
            const AABB& box = bounds[i];
            bool inside = true;
            for (const Plane& plane : planes)
            {
                const float distance = Dot(plane.normal, box.m_Center) + plane.d;
                const float radius = std::abs(plane.normal.x) * box.m_Extent.x + std::abs(plane.normal.y) * box.m_Extent.y +
                                     std::abs(plane.normal.z) * box.m_Extent.z;
                if (distance + radius < 0.0f)
                {
                    inside = false;
                    break;
                }
            }
            if (inside)
                visible.push_back(i);
        }
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["visible"] = double(visible.size());
    state.SetItemsProcessed(state.iterations() * kCulledCount);
}
BENCHMARK(BM_CullPlainLoop)->Name("Cull10000/plain loop")->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
