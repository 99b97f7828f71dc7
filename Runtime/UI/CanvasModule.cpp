#include "Runtime/UI/CanvasModule.h"
#include <new>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRegistry.h"

namespace UI
{
namespace
{
CanvasRegistry* gRegistry = nullptr;

void SetGUIZTestMode(float mode)
{
    static const int32_t name = PropertyNameToIndex(kGUIZTestModeProperty);
    if (Veltrace::PropertySheet* sheet = GetGlobalShaderState().properties)
        sheet->SetFloat(name, mode);
}

// The roots may change while canvases are drawn (a will-render subscriber, a refresh that
// finds a new parent): walk a copy.
dynamic_array<Canvas*> CopyRoots()
{
    dynamic_array<Canvas*> roots(kMemTempAlloc);
    if (gRegistry != nullptr)
        for (Canvas* canvas : gRegistry->GetRoots())
            roots.push_back(canvas);
    return roots;
}

bool IsSortingRoot(Canvas& canvas)
{
    return canvas.GetParentCanvas() == nullptr || canvas.GetOverrideSorting();
}

TagManager* FindTags()
{
    return static_cast<TagManager*>(OptionalManagerByIndex(kTagManager));
}

void AddBatchRenderer(Canvas& canvas, BatchedMeshRecord& record, int subMesh, Camera* camera, int layer,
                      const Matrix4x4f& matrix, uint16_t counter)
{
    // A mesh that got no geometry has no indices there: nothing is drawn for it.
    Mesh* mesh = record.mesh.Get();
    if (mesh == nullptr || subMesh >= mesh->GetSubMeshCount() || mesh->GetSubMesh(subMesh).indexCount == 0)
        return;
    Vector3f minimum, maximum;
    canvas.GetTopCanvas().GetBounds(minimum, maximum);
    const AABB bounds((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
    IntermediateRenderers* list = camera != nullptr ? &camera->GetIntermediateRenderers() : nullptr;
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(matrix, mesh, int16_t(counter), bounds, PPtr<Material>(record.materials[size_t(subMesh)]),
                                    layer, false, false, subMesh, list);
    if (renderer == nullptr)
        return;
    if (ShaderPropertyBlock* block = record.propertyBlocks[size_t(subMesh)])
    {
        ShaderPropertyBlock& own = renderer->GetOrCreateCustomProperties();
        own = *block;
        own.ComputeHash();
    }
    renderer->SetGlobalSortKey(CanvasSortingKey(canvas));
}

void DrawSubMesh(BatchedMeshRecord& record, int subMesh)
{
    Material* material = PPtr<Material>(record.materials[size_t(subMesh)]).Get();
    Mesh* mesh = record.mesh.Get();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (material == nullptr || mesh == nullptr || subMesh >= mesh->GetSubMeshCount() ||
        mesh->GetSubMesh(subMesh).indexCount == 0 || shader == nullptr || shader->GetParsedForm() == nullptr ||
        shader->GetParsedForm()->subShaders.empty())
        return;
    const int subShaderIndex = shader->GetActiveSubShaderIndex();
    Veltrace::SubShader& subShader = shader->GetParsedForm()->GetActiveSubShader();
    GfxDevice& device = *ActiveGraphicsDevice();
    for (size_t pass = 0; pass < subShader.passes.size(); ++pass)
    {
        if (subShader.passes[pass]->kind != 0)
            continue;
        const ChannelAssigns* channels = material->SetPass(int(pass), GetGlobalShaderState(), subShaderIndex);
        if (channels == nullptr)
            continue;
        if (ShaderPropertyBlock* block = record.propertyBlocks[size_t(subMesh)])
            device.SetShaderProperties(*block);
        DrawMeshRaw(*channels, *mesh, subMesh, nullptr, nullptr);
    }
}

void SetOverlayMatrices(Canvas& canvas)
{
    GfxDevice& device = *ActiveGraphicsDevice();
    ScreenManager* screen = GetScreenManagerPtr();
    const float width = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, width, 0.0f, height, -1000.0f, 1000.0f);
    const Matrix4x4f root = canvas.GetRootLocalToWorld();
    Matrix4x4f& projection = canvas.GetOverlayProjection();
    MultiplyMatrices4x4(&ortho, &root, &projection);
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Matrix4x4f::identity);
    device.SetViewMatrix(Matrix4x4f::identity);
}

void WorldCanvasesTo(Camera* camera, uint16_t& counter)
{
    for (Canvas* canvas : CopyRoots())
        if (canvas->GetEffectiveRenderMode() == kCanvasRenderModeWorld)
            SubmitCanvasToCamera(*canvas, camera, counter);
}
} // namespace

CanvasRegistry* GetCanvasRegistry()
{
    return gRegistry;
}

void CanvasModuleNoInitialize(void*) {}

void CanvasModuleNoOperation() {}

namespace
{
void RegisterCanvasModuleCallbacks(ModuleCallbackTable& table)
{
    table.initialize.Register(&CanvasModuleNoInitialize);
    table.noOperation.Register(&CanvasModuleNoOperation);
    table.cleanup.Register(&CanvasModuleNoOperation);
}

void RegisterCanvasModuleRendering(ModuleCallbackTable& table)
{
    RegisterCanvasModuleCallbacks(table);
}
} // namespace

void AddCanvasModuleRegistrations()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    ::AddModuleRegistration(&RegisterCanvasModuleCallbacks);
    ::AddModuleRegistration(&RegisterCanvasModuleRendering);
}

void InitializeCanvasModule()
{
    if (gRegistry != nullptr)
        return;
    gRegistry = ORVEX_NEW(CanvasRegistry, kMemRenderer)();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.CanvasRenderMode2 = &CanvasRenderMode2;
    hooks.CanvasRenderMode1 = &CanvasRenderMode1;
    hooks.CanvasRenderOverlay = &CanvasRenderOverlay;
    hooks.CanvasUpdateAll = &CanvasUpdateAll;
    hooks.CanvasPrepareMode1 = &CanvasPrepareMode1;
    hooks.WillRenderCanvases = &CanvasWillRenderCanvases;
    GetGlobalCallbacks().standaloneCameraRender.Register(&CanvasRenderForCamera);
}

void CleanupCanvasModule()
{
    if (gRegistry != nullptr)
    {
        ORVEX_DELETE(gRegistry, kMemRenderer);
        gRegistry = nullptr;
    }
    GetGlobalCallbacks().standaloneCameraRender.Unregister(&CanvasRenderForCamera);
}

void CanvasUpdateAll()
{
    for (Canvas* canvas : CopyRoots())
        canvas->UpdateScreenRect(false);
}

void CanvasPrepareMode1()
{
    for (Canvas* canvas : CopyRoots())
    {
        if (canvas->GetEffectiveRenderMode() != kCanvasRenderModeCamera)
            continue;
        int changes = 0;
        canvas->PlaceOnCameraPlane(changes);
        if (changes != 0)
            if (RectTransform* rect = canvas->GetRectTransform())
                rect->SendTransformChanged(changes);
    }
}

void CanvasWillRenderCanvases()
{
    // Looked up at each call: the scripts may be reloaded between frames.
    ScriptingInvocation invocation("OrvexEngine.dll", "OrvexEngine", "Canvas", "SendWillRenderCanvases");
    invocation.InvokeIfMethodFound();
}

void CanvasRenderMode2()
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    WorldCanvasesTo(nullptr, counter);
}

void CanvasRenderMode1()
{
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (Canvas* canvas : CopyRoots())
        if (canvas->GetEffectiveRenderMode() == kCanvasRenderModeCamera)
            SubmitCanvasToCamera(*canvas, canvas->GetTopCanvas().GetCamera(), counter);
}

// A camera rendered outside the frame's camera loop: the camera canvases move onto their
// planes and the scripts hear the will-render event first, as in a frame.
void CanvasRenderForCamera(Camera& camera)
{
    CanvasPrepareMode1();
    CanvasWillRenderCanvases();
    SetGUIZTestMode(kZTestLessEqual);
    uint16_t counter = 0;
    for (Canvas* canvas : CopyRoots())
    {
        const int mode = canvas->GetEffectiveRenderMode();
        if (mode == kCanvasRenderModeWorld ||
            (mode == kCanvasRenderModeCamera && canvas->GetTopCanvas().GetCamera() == &camera))
            SubmitCanvasToCamera(*canvas, &camera, counter);
    }
}

void CanvasRenderOverlay()
{
    if (gRegistry == nullptr || !HasActiveGraphicsDevice())
        return;
    GfxDevice& device = *ActiveGraphicsDevice();
    if (CameraManager* cameras = GetCameraManagerPtr())
    {
        RectInt viewport = RoundRectToPixels(cameras->GetWindowRect());
        FlipScreenRectIfNeeded(device, viewport);
        device.SetViewport(viewport);
    }
    SetGUIZTestMode(kZTestAlways);
    for (Canvas* canvas : CopyRoots())
        if (canvas->GetEffectiveRenderMode() == kCanvasRenderModeOverlay)
            DrawCanvasOverlay(*canvas);
}

namespace
{
// The walk both draws share: the canvas's submeshes in mesh order, each nested canvas in the
// place of its placeholder submesh; only the nested canvases when it has no batch.
template <class Nested, class Batch> void VisitCanvas(Canvas& canvas, Nested nested, Batch batch)
{
    const dynamic_array<Canvas*>& children = canvas.GetNestedCanvases();
    const bool hasBatches = canvas.RefreshBatches();
    if (!hasBatches)
    {
        for (size_t i = 0; i < children.size(); ++i)
            nested(*children[i]);
        return;
    }
    size_t next = 0;
    for (auto& entry : canvas.GetBatchedMeshes())
    {
        BatchedMeshRecord& record = entry.second;
        for (size_t k = 0; k < record.materials.size(); ++k)
        {
            if (record.nestedFlags[k] == 0)
            {
                batch(record, int(k));
                continue;
            }
            // A nested canvas without a placeholder has nothing below it to draw: it must not
            // take the place of one that has.
            while (next < children.size() && children[next]->GetPlaceholderOrder() == -1.0f)
                ++next;
            if (next < children.size())
                nested(*children[next++]);
        }
    }
}
} // namespace

void SubmitCanvasToCamera(Canvas& canvas, Camera* camera, uint16_t& counter)
{
    if (camera != nullptr && !camera->IsAddedToManager())
        return;
    Orvex::GameObject* gameObject = canvas.GetGameObjectPtr();
    const int layer = gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
    const Matrix4x4f matrix = canvas.GetRootLocalToWorld();
    VisitCanvas(
        canvas, [&](Canvas& nested) { SubmitCanvasToCamera(nested, camera, counter); },
        [&](BatchedMeshRecord& record, int subMesh) {
            ++counter;
            AddBatchRenderer(canvas, record, subMesh, camera, layer, matrix, counter);
        });
}

void DrawCanvasOverlay(Canvas& canvas)
{
    VisitCanvas(
        canvas, [](Canvas& nested) { DrawCanvasOverlay(nested); },
        [&](BatchedMeshRecord& record, int subMesh) {
            SetOverlayMatrices(canvas);
            DrawSubMesh(record, subMesh);
        });
}

uint32_t CanvasSortingKey(Canvas& canvas)
{
    Canvas* sorting = &canvas;
    while (!IsSortingRoot(*sorting))
        sorting = sorting->GetParentCanvas();
    TagManager* tags = FindTags();
    const int position = tags != nullptr ? tags->GetSortingLayerValueFromUniqueID(uint32_t(sorting->GetSortingLayerID())) : 0;
    const uint32_t layer = (uint32_t(position) << 16) ^ 0x80000000u;
    return layer | uint32_t(sorting->GetSortingOrder() + 32768);
}
} // namespace UI
