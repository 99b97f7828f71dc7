#include "Runtime/UI/Canvas.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/UI/CanvasAlphaGroup.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasModule.h"
#include "Runtime/UI/CanvasRegistry.h"

namespace UI
{
IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Canvas, &Canvas::InitializeClass, nullptr, &Canvas::CleanupClass)

namespace
{
constexpr float kMinimumScaleFactor = 0.001f;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TagManager* FindTagManager()
{
    return static_cast<TagManager*>(OptionalManagerByIndex(kTagManager));
}

void OnTransformChangedMessage(Object* receiver, int, MessageData* data)
{
    static_cast<Canvas*>(receiver)->HandleTransformChanged(data != nullptr ? data->GetInt() : 0);
}

void OnCanvasHierarchyChangedMessage(Object* receiver, int, MessageData*)
{
    Canvas* canvas = static_cast<Canvas*>(receiver);
    if (canvas->IsAddedToManager())
        canvas->UpdateParentCanvas();
}

void BroadcastFromTransform(Transform* transform, const MessageIdentifier& message)
{
    if (transform == nullptr)
        return;
    MessageData data;
    transform->BroadcastMessage(message, data);
}

void AddRootCanvas(Canvas& canvas)
{
    if (CanvasRegistry* registry = GetCanvasRegistry())
        registry->AddRoot(canvas);
}

void RemoveRootCanvas(Canvas& canvas)
{
    if (CanvasRegistry* registry = GetCanvasRegistry())
        registry->RemoveRoot(canvas);
}

void SetBoundsDirtyUpwards(Canvas* canvas)
{
    for (; canvas != nullptr; canvas = canvas->GetParentCanvas())
        canvas->SetBoundsDirty();
}

bool Contains(const dynamic_array<Canvas*>& list, const Canvas* canvas)
{
    return std::find(list.begin(), list.end(), canvas) != list.end();
}

bool IsRootListed(const Canvas* canvas)
{
    CanvasRegistry* registry = GetCanvasRegistry();
    return registry != nullptr && Contains(registry->GetRoots(), canvas);
}
} // namespace

CanvasBatchData::CanvasBatchData()
    : slots(kMemDynamicArray), elements(kMemDynamicArray)
{
    rootSpaceMatrix.SetIdentity();
}

Canvas* FindCanvasAtOrAbove(Transform* transform)
{
    for (; transform != nullptr; transform = transform->GetParent())
    {
        Orvex::GameObject* gameObject = transform->GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        if (Orvex::Component* component = gameObject->GetComponentByClassID(ClassID(Canvas)))
            return static_cast<Canvas*>(component);
    }
    return nullptr;
}

bool CompareNestedCanvases(const Canvas* a, const Canvas* b)
{
    if (a->GetEffectiveRenderMode() != kCanvasRenderModeOverlay &&
        int16_t(a->GetSortingLayerValue()) != int16_t(b->GetSortingLayerValue()))
        return int16_t(a->GetSortingLayerValue()) < int16_t(b->GetSortingLayerValue());
    if (a->GetSortingOrder() != b->GetSortingOrder())
        return a->GetSortingOrder() < b->GetSortingOrder();
    if (a->GetPlaceholderOrder() == -1.0f)
        return false;
    if (b->GetPlaceholderOrder() == -1.0f)
        return true;
    return a->GetPlaceholderOrder() < b->GetPlaceholderOrder();
}

Canvas::Canvas(MemoryLabel label)
    : Behaviour(label), m_RenderMode(kCanvasRenderModeWorld), m_PlaneDistance(100.0f), m_PixelPerfect(0),
      m_ReceivesEvents(1), m_OverrideSorting(0), m_OverridePixelPerfect(0), m_SortingLayerID(0), m_SortingOrder(0),
      m_ParentCanvas(nullptr), m_NestedCanvases(kMemDynamicArray), m_PlaceholderOrder(0.0f), m_ScaleFactor(1.0f),
      m_SortingLayerValue(0), m_BoundsMin(Vector3f(kInfinity, kInfinity, kInfinity)), m_BoundsMax(-Vector3f(kInfinity, kInfinity, kInfinity)),
      m_BoundsDirty(1)
{
    m_BatchData.owner = this;
    m_OverlayProjection.SetIdentity();
}

Canvas::~Canvas()
{
    ReleaseBatchData();
    ClearBatchedMeshes(m_Meshes);
}

void Canvas::InitializeClass()
{
    if (GetMessageHandlers() != nullptr)
    {
        RegisterMessageHandler(ClassID(Canvas), kTransformChanged, &OnTransformChangedMessage, kMessageParamInt);
        RegisterMessageHandler(ClassID(Canvas), kCanvasHierarchyChanged, &OnCanvasHierarchyChangedMessage, 0);
    }
    CanvasElementRenderer::InitializeClass();
    InitializeCanvasModule();
}

void Canvas::CleanupClass()
{
    CleanupCanvasModule();
}

void Canvas::SetRenderMode(int mode)
{
    if (mode == m_RenderMode)
        return;
    const bool listed = IsRootListed(this);
    RemoveRootCanvas(*this);
    m_RenderMode = mode;
    if (listed)
        AddRootCanvas(*this);
    // Leaving the root list dropped the renderers queued for it: the rebuild queues them again.
    SetElementsDirty();
}

Camera* Canvas::GetCamera() const
{
    return m_Camera.Get();
}

void Canvas::SetCamera(Camera* camera)
{
    m_Camera = PPtr<Camera>(camera);
}

void Canvas::SetPlaneDistance(float distance)
{
    m_PlaneDistance = distance;
}

void Canvas::SetSortingLayerID(int id)
{
    m_SortingLayerID = id;
    RefreshSortingLayerValue();
}

void Canvas::SetSortingOrder(int order)
{
    m_SortingOrder = int16_t(order);
    // An overlay root moves to its place in the draw order.
    if (IsRootListed(this))
    {
        RemoveRootCanvas(*this);
        AddRootCanvas(*this);
        SetElementsDirty();
    }
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->SetElementsDirty();
}

void Canvas::SetScaleFactor(float factor)
{
    m_ScaleFactor = std::max(factor, kMinimumScaleFactor);
}

void Canvas::RefreshSortingLayerValue()
{
    TagManager* tags = FindTagManager();
    m_SortingLayerValue = tags != nullptr ? int16_t(tags->GetSortingLayerValueFromUniqueID(uint32_t(m_SortingLayerID))) : 0;
}

Canvas& Canvas::GetTopCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

int Canvas::GetEffectiveRenderMode() const
{
    const Canvas* top = this;
    while (top->m_ParentCanvas != nullptr)
        top = top->m_ParentCanvas;
    if (top->m_RenderMode == kCanvasRenderModeCamera && top->GetCamera() == nullptr)
        return kCanvasRenderModeOverlay;
    return top->m_RenderMode;
}

RectTransform* Canvas::GetRectTransform() const
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? AsRectTransform(gameObject->GetTransformPtr()) : nullptr;
}

Matrix4x4f Canvas::GetRootLocalToWorld()
{
    Canvas& top = GetTopCanvas();
    Orvex::GameObject* gameObject = top.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetLocalToWorldMatrixCopy() : Matrix4x4f::identity;
}

void Canvas::UpdateRootSpaceMatrix()
{
    Canvas& top = GetTopCanvas();
    Orvex::GameObject* gameObject = top.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    m_BatchData.rootSpaceMatrix = transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
}

float Canvas::GetGroupAlpha() const
{
    const float inherited = m_ParentCanvas != nullptr ? m_ParentCanvas->GetGroupAlpha() : 1.0f;
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return inherited;
    const Transform* stop = nullptr;
    if (m_ParentCanvas != nullptr && m_ParentCanvas->GetGameObjectPtr() != nullptr)
        stop = m_ParentCanvas->GetGameObject().GetTransformPtr();
    bool reachedStop = false;
    const float own = MultiplyAlphaGroups(gameObject->GetTransformPtr(), stop, reachedStop);
    return reachedStop ? own * inherited : own;
}

void Canvas::SetBoundsDirty()
{
    m_BoundsDirty = 1;
}

void Canvas::GetBounds(Vector3f& minimum, Vector3f& maximum)
{
    if (m_BoundsDirty)
    {
        Vector3f low = Vector3f(kInfinity, kInfinity, kInfinity), high = -Vector3f(kInfinity, kInfinity, kInfinity);
        for (auto& entry : m_Meshes)
        {
            Mesh* mesh = entry.second.mesh.Get();
            if (mesh == nullptr)
                continue;
            const AABB& box = mesh->GetBounds();
            low = Min(low, box.m_Center - box.m_Extent);
            high = Max(high, box.m_Center + box.m_Extent);
        }
        for (Canvas* nested : m_NestedCanvases)
        {
            Vector3f nestedMin, nestedMax;
            nested->GetBounds(nestedMin, nestedMax);
            low = Min(low, nestedMin);
            high = Max(high, nestedMax);
        }
        m_BoundsMin = low;
        m_BoundsMax = high;
        m_BoundsDirty = 0;
    }
    minimum = m_BoundsMin;
    maximum = m_BoundsMax;
}

void Canvas::AddNestedCanvas(Canvas& canvas)
{
    m_NestedCanvases.push_back(&canvas);
    SetElementsDirty();
}

void Canvas::RemoveNestedCanvas(Canvas& canvas)
{
    auto it = std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), &canvas);
    if (it != m_NestedCanvases.end())
        m_NestedCanvases.erase(it);
    SetElementsDirty();
}

void Canvas::SortNestedCanvases()
{
    std::stable_sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &CompareNestedCanvases);
}

void Canvas::UpdateParentCanvas()
{
    Canvas* found = nullptr;
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    Transform* search = transform != nullptr ? transform->GetParent() : nullptr;
    while (search != nullptr)
    {
        Canvas* candidate = FindCanvasAtOrAbove(search);
        if (candidate == nullptr)
            break;
        if (candidate->IsAddedToManager())
        {
            found = candidate;
            break;
        }
        Transform* candidateTransform = candidate->GetGameObject().GetTransformPtr();
        search = candidateTransform != nullptr ? candidateTransform->GetParent() : nullptr;
    }
    if (found == m_ParentCanvas)
        return;
    if (m_ParentCanvas != nullptr)
        SetBoundsDirtyUpwards(this);
    SetBoundsDirtyUpwards(found);

    if (m_ParentCanvas == nullptr || GetOverrideSorting())
        RemoveRootCanvas(*this);
    else
        m_ParentCanvas->RemoveNestedCanvas(*this);

    if (found == nullptr || GetOverrideSorting())
        AddRootCanvas(*this);
    else
        found->AddNestedCanvas(*this);
    m_ParentCanvas = found;
    // Its elements are now in another top canvas's space.
    UpdateRootSpaceMatrix();
    SetElementsDirty();
}

void Canvas::HandleTransformChanged(int mask)
{
    if (!IsAddedToManager())
        return;
    if ((mask & kTransformChangeParent) != 0)
        UpdateParentCanvas();
    if ((mask & kTransformChangeParentLike) != 0 && m_ParentCanvas != nullptr)
        m_ParentCanvas->SetElementsDirty();
    UpdateRootSpaceMatrix();
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->SetBatchesDirty();
}

void Canvas::UpdateScreenRect(bool allowPlanePlacement)
{
    RectTransform* rect = GetRectTransform();
    if (m_RenderMode != kCanvasRenderModeWorld && m_ParentCanvas == nullptr && rect != nullptr)
    {
        rect->SetAnchorMin(Vector2f(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2f(0.0f, 0.0f));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        const int mode = GetEffectiveRenderMode();
        float width = 0.0f, height = 0.0f, scale = m_ScaleFactor;
        if (mode != kCanvasRenderModeOverlay)
        {
            Camera* camera = GetCamera();
            const Rectf pixels = camera->GetScreenViewportRect();
            width = pixels.width;
            height = pixels.height;
            float unitsPerPixel = 1.0f;
            if (height != 0.0f && !std::isnan(height))
            {
                const float extent = camera->GetOrthographic()
                                         ? 2.0f * camera->GetOrthographicSize()
                                         : 2.0f * m_PlaneDistance *
                                               std::tan(camera->GetFieldOfView() * 0.5f * kDegreesToRadians);
                unitsPerPixel = extent / height;
            }
            scale = unitsPerPixel * m_ScaleFactor;
        }
        else if (ScreenManager* screen = GetScreenManagerPtr())
        {
            width = float(screen->GetWidth());
            height = float(screen->GetHeight());
        }
        int changes = 0;
        const Vector2f size(width / m_ScaleFactor, height / m_ScaleFactor);
        if (size.x != rect->GetSizeDelta().x || size.y != rect->GetSizeDelta().y)
            rect->SetSizeDelta(size);
        const Vector3f& localScale = rect->GetLocalScale();
        if (localScale.x != scale || localScale.y != scale || localScale.z != scale)
        {
            rect->SetLocalScaleWithoutNotification(Vector3f(scale, scale, scale));
            rect->UpdateScaleKind();
            changes |= kTransformChangeScale;
        }
        if (mode != kCanvasRenderModeOverlay)
        {
            if (allowPlanePlacement)
                PlaceOnCameraPlane(changes);
        }
        else
        {
            rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
            const Quaternionf rotation = rect->GetRotation();
            if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 1.0f)
            {
                rect->SetRotationWithoutNotification(Quaternionf::identity());
                changes |= kTransformChangeRotation;
            }
        }
        if (changes != 0)
            rect->SendTransformChanged(changes);
    }
    for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
        m_NestedCanvases[i]->UpdateScreenRect(true);
}

void Canvas::PlaceOnCameraPlane(int& changeMask)
{
    if (m_ParentCanvas != nullptr || GetEffectiveRenderMode() != kCanvasRenderModeCamera)
        return;
    Camera* camera = GetCamera();
    RectTransform* rect = GetRectTransform();
    Orvex::GameObject& cameraObject = camera->GetGameObject();
    Transform* cameraTransform = cameraObject.GetTransformPtr();
    if (rect == nullptr || cameraTransform == nullptr || cameraTransform->IsChildOf(*rect))
        return;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    const Vector3f target = cameraPosition + RotateVectorByQuat(cameraRotation, Vector3f(0.0f, 0.0f, m_PlaneDistance));
    if (rect->GetPosition() != target)
    {
        rect->SetPositionWithoutNotification(target);
        changeMask |= kTransformChangePosition;
    }
    const Quaternionf rotation = rect->GetRotation();
    if (rotation.x != cameraRotation.x || rotation.y != cameraRotation.y || rotation.z != cameraRotation.z ||
        rotation.w != cameraRotation.w)
    {
        rect->SetRotationWithoutNotification(cameraRotation);
        changeMask |= kTransformChangeRotation;
    }
}

void Canvas::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    SetBatchesDirty();
    SetElementsDirty();
    const int bits = int(mode);
    if (IsAddedToManager() && bits == 0)
    {
        UpdateScreenRect(true);
        Orvex::GameObject* gameObject = GetGameObjectPtr();
        BroadcastFromTransform(gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr,
                               kRectTransformDimensionsChange);
    }
    if ((bits & 0xd) != 0)
        RefreshSortingLayerValue();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    m_ScaleFactor = std::max(m_ScaleFactor, kMinimumScaleFactor);
    if (m_ParentCanvas != nullptr)
    {
        const bool nested = Contains(m_ParentCanvas->m_NestedCanvases, this);
        if (nested && GetOverrideSorting())
        {
            m_ParentCanvas->RemoveNestedCanvas(*this);
            AddRootCanvas(*this);
        }
        else if (!nested && !GetOverrideSorting())
        {
            m_ParentCanvas->AddNestedCanvas(*this);
            RemoveRootCanvas(*this);
            SetElementsDirty();
        }
    }
    if (GetEffectiveRenderMode() == kCanvasRenderModeOverlay)
        if (CanvasRegistry* registry = GetCanvasRegistry())
            registry->SortRoots();
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
        if (GetRectTransform() == nullptr)
            AddComponentWithRequirements(*gameObject, ClassID(RectTransform), nullptr, nullptr);
}

void Canvas::AddToManager()
{
    AddRootCanvas(*this);
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    BroadcastFromTransform(gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr, kCanvasHierarchyChanged);
    UpdateRootSpaceMatrix();
    SetBatchesDirty();
    SetElementsDirty();
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->SetBatchesDirty();
        m_ParentCanvas->SetElementsDirty();
    }
}

void Canvas::RemoveFromManager()
{
    if (m_ParentCanvas == nullptr || GetOverrideSorting())
        RemoveRootCanvas(*this);
    else
        m_ParentCanvas->RemoveNestedCanvas(*this);
    // The root list may still hold it when it overrides sorting under a parent.
    RemoveRootCanvas(*this);
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    BroadcastFromTransform(gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr, kCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    ClearBatchedMeshes(m_Meshes);
    for (auto& entry : m_Meshes)
        entry.second.nestedFlags.clear();
    ReleaseBatchData();
    SetBoundsDirty();
}

void Canvas::ReleaseBatchData()
{
    for (CanvasRendererSlot* slot : m_BatchData.slots)
        if (slot != nullptr)
            *slot = CanvasRendererSlot();
    m_BatchData.slots.clear();
    m_BatchData.elements.clear();
}

bool Canvas::RefreshBatches()
{
    const float alpha = GetGroupAlpha();
    if (m_BatchData.elementsDirty)
        RebuildElements();
    if (CanvasRegistry* registry = GetCanvasRegistry())
        registry->SyncPendingRenderers(this);
    if (m_BatchData.batchesDirty)
    {
        const int count = alpha > 0.0f ? int(m_BatchData.elements.size()) : 0;
        BuildCanvasBatches(m_BatchData.elements.data(), count, alpha, m_Meshes);
        m_BatchData.batchesDirty = 0;
        SetBoundsDirtyUpwards(this);
    }
    return CountBatches(m_Meshes) > 0;
}
} // namespace UI
