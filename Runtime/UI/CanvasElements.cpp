// A canvas's side of the element renderer contract: the slot and element lists rebuilt from
// the hierarchy (with the mask-end registrations and nested canvases' placeholders), the
// synchronisation of dirty renderers into their elements and the absolute depths.
#include <algorithm>
#include <limits>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasAlphaGroup.h"
#include "Runtime/UI/CanvasElementRenderer.h"
#include "Runtime/UI/CanvasRegistry.h"

namespace UI
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

void CollectRenderers(Transform& transform, dynamic_array<CanvasElementRenderer*>& out)
{
    if (Orvex::GameObject* gameObject = transform.GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Orvex::Component& component = gameObject->GetComponentAtIndex(i);
            if (component.GetClassID() == ClassID(CanvasElementRenderer))
                out.push_back(static_cast<CanvasElementRenderer*>(&component));
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), out);
}

Transform* TransformOf(const Orvex::Component& component)
{
    Orvex::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
}

// The axis-aligned box of the local bounds carried by the matrix.
Rectf CarryBounds(const Matrix4x4f& matrix, const Vector3f& low, const Vector3f& high)
{
    Vector3f minimum(kInfinity, kInfinity, kInfinity), maximum(-kInfinity, -kInfinity, -kInfinity);
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const Vector3f q = matrix.MultiplyPoint3(p);
        minimum = Min(minimum, q);
        maximum = Max(maximum, q);
    }
    return Rectf(minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y);
}

void AddSlot(Canvas& canvas, CanvasRendererSlot& slot)
{
    CanvasBatchData& data = canvas.GetBatchData();
    slot.batchData = &data;
    slot.elementIndex = int32_t(data.elements.size());
    slot.slotIndex = int32_t(data.slots.size());
    CanvasElement element;
    element.matrix.SetIdentity();
    element.localMin = Vector3f(kInfinity, kInfinity, kInfinity);
    element.localMax = Vector3f(-kInfinity, -kInfinity, -kInfinity);
    element.rect = Rectf(0, 0, 0, 0);
    data.elements.push_back(element);
    data.slots.push_back(&slot);
    data.batchesDirty = 1;
    data.elementsDirty = 1;
}

void FillPlaceholder(Canvas& nested, CanvasElement& element)
{
    element = CanvasElement();
    element.nestedCanvas = 1;
    RectTransform* rect = nested.GetRectTransform();
    Matrix4x4f localToWorld = rect != nullptr ? rect->GetLocalToWorldMatrixCopy() : Matrix4x4f::identity;
    MultiplyMatrices3x4(nested.GetBatchData().rootSpaceMatrix, localToWorld, element.matrix);
    const Rectf r = rect != nullptr ? rect->GetRect() : Rectf(0, 0, 0, 0);
    element.localMin = Vector3f(std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height), 0.0f);
    element.localMax = Vector3f(std::max(r.x, r.x + r.width), std::max(r.y, r.y + r.height), 0.0f);
    element.rect = CarryBounds(element.matrix, element.localMin, element.localMax);
}

void NumberCanvas(Canvas& canvas, int& counter)
{
    CanvasBatchData& data = canvas.GetBatchData();
    const dynamic_array<Canvas*>& nested = canvas.GetNestedCanvases();
    int j = 0;
    size_t i = 0;
    for (CanvasRendererSlot* slot : data.slots)
    {
        if (slot == nullptr)
        {
            ++j;
            continue;
        }
        while (j < slot->elementIndex && i < nested.size())
        {
            NumberCanvas(*nested[i], counter);
            ++i;
            ++j;
        }
        slot->absoluteDepth = counter++;
        ++j;
    }
    for (; i < nested.size(); ++i)
        NumberCanvas(*nested[i], counter);
}

CanvasElement* ElementOf(const CanvasRendererSlot& slot)
{
    if (!slot.IsRegistered() || slot.elementIndex < 0 || size_t(slot.elementIndex) >= slot.batchData->elements.size())
        return nullptr;
    return &slot.batchData->elements[size_t(slot.elementIndex)];
}
} // namespace

float MultiplyAlphaGroups(Transform* from, const Transform* stop, bool& reachedStop)
{
    float result = 1.0f;
    for (Transform* transform = from; transform != nullptr; transform = transform->GetParent())
    {
        if (transform == stop)
        {
            reachedStop = true;
            return result;
        }
        Orvex::GameObject* gameObject = transform->GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Orvex::Component& component = gameObject->GetComponentAtIndex(i);
            if (component.GetClassID() != ClassID(CanvasAlphaGroup))
                continue;
            const CanvasAlphaGroup& group = static_cast<const CanvasAlphaGroup&>(component);
            if (!group.GetEnabled())
                continue;
            result *= group.GetAlpha();
            if (group.GetIgnoreParentGroups())
            {
                reachedStop = false;
                return result;
            }
        }
    }
    // The top of the hierarchy stands for the stop when there is none.
    reachedStop = stop == nullptr;
    return result;
}

Canvas* RegisterElementRenderer(CanvasElementRenderer& renderer, Canvas& canvas, int mode)
{
    Canvas* nearest = FindCanvasAtOrAbove(TransformOf(renderer));
    renderer.SetCanvas(nearest);
    if (nearest == &canvas)
    {
        AddSlot(canvas, (mode & 0x2) != 0 ? renderer.GetSlotB() : renderer.GetSlotA());
        renderer.SetDirty(kCanvasDirtyAll);
    }
    return nearest;
}

void Canvas::RebuildElements()
{
    if (!m_BatchData.elementsDirty)
        return;
    dynamic_array<CanvasElementRenderer*> renderers(kMemTempAlloc);
    if (Transform* root = TransformOf(*this))
        CollectRenderers(*root, renderers);
    ReleaseBatchData();
    for (Canvas* nested : m_NestedCanvases)
        nested->SetPlaceholderOrder(-1.0f);

    dynamic_array<CanvasElementRenderer*> stack(kMemTempAlloc);
    int placeholders = 0;
    for (CanvasElementRenderer* renderer : renderers)
    {
        Transform* transform = TransformOf(*renderer);
        while (!stack.empty() && stack.back() != renderer)
        {
            Transform* top = TransformOf(*stack.back());
            if (transform != nullptr && top != nullptr && transform->IsChildOf(*top))
                break;
            RegisterElementRenderer(*stack.back(), *this, 2);
            stack.pop_back();
        }
        int mode = 0;
        if (renderer->GetMaskFlag() != 0)
        {
            stack.push_back(renderer);
            mode = renderer->GetMaskFlag();
        }
        Canvas* nearest = RegisterElementRenderer(*renderer, *this, mode);
        if (nearest == nullptr || nearest == this)
            continue;
        Canvas* placeholderOwner = nearest;
        while (placeholderOwner->GetParentCanvas() != nullptr && placeholderOwner->GetParentCanvas() != this)
            placeholderOwner = placeholderOwner->GetParentCanvas();
        // Only a canvas drawn as part of this one: one that overrides sorting draws as a root.
        if (placeholderOwner->GetParentCanvas() == this && placeholderOwner->GetPlaceholderOrder() == -1.0f &&
            std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), placeholderOwner) != m_NestedCanvases.end())
        {
            m_BatchData.elements.push_back(CanvasElement());
            FillPlaceholder(*placeholderOwner, m_BatchData.elements.back());
            placeholderOwner->SetPlaceholderOrder(float(placeholders));
            ++placeholders;
        }
    }
    while (!stack.empty())
    {
        RegisterElementRenderer(*stack.back(), *this, 2);
        stack.pop_back();
    }
    SortNestedCanvases();
    AssignAbsoluteDepths();
    m_BatchData.batchesDirty = 1;
    m_BatchData.elementsDirty = 0;
}

void Canvas::AssignAbsoluteDepths()
{
    Canvas* canvas = this;
    while (canvas->GetParentCanvas() != nullptr && !canvas->GetOverrideSorting())
        canvas = canvas->GetParentCanvas();
    int counter = 0;
    NumberCanvas(*canvas, counter);
}

void SyncElementRenderer(CanvasElementRenderer& renderer)
{
    const uint16_t dirty = renderer.GetDirtyFlags();
    CanvasElement* elementA = ElementOf(renderer.GetSlotA());
    CanvasElement* elementB = ElementOf(renderer.GetSlotB());
    if (dirty == 0 || (elementA == nullptr && elementB == nullptr))
        return;
    Orvex::GameObject* gameObject = renderer.GetGameObjectPtr();
    if ((gameObject == nullptr || !gameObject->IsActiveInHierarchy()) && (dirty & kCanvasDirtyForce) == 0)
        return;
    Transform* transform = TransformOf(renderer);
    const int32_t primary = renderer.GetSlotA().IsRegistered() ? renderer.GetSlotA().elementIndex : -1;

    CanvasElement* elements[2] = {elementA, elementB};
    const CanvasRendererSlot* slots[2] = {&renderer.GetSlotA(), &renderer.GetSlotB()};
    for (int which = 0; which < 2; ++which)
    {
        CanvasElement* element = elements[which];
        if (element == nullptr)
            continue;
        // The canvas the element belongs to, whatever the renderer found nearest since.
        Canvas* canvas = slots[which]->batchData->owner;
        if (dirty & kCanvasDirtyPrimaryIndex)
            element->primaryIndex = primary;
        if ((dirty & kCanvasDirtyMatrix) && canvas != nullptr)
        {
            const Matrix4x4f localToWorld = transform != nullptr ? transform->GetLocalToWorldMatrixCopy() : Matrix4x4f::identity;
            MultiplyMatrices3x4(canvas->GetBatchData().rootSpaceMatrix, localToWorld, element->matrix);
        }
        if (dirty & kCanvasDirtyVertices)
        {
            element->vertices = renderer.GetVertices();
            element->vertexCount = renderer.GetVertexCount();
        }
        if (dirty & kCanvasDirtyLocalBounds)
        {
            Vector3f low(kInfinity, kInfinity, kInfinity), high(-kInfinity, -kInfinity, -kInfinity);
            for (int v = 0; v < element->vertexCount; ++v)
            {
                low = Min(low, element->vertices[v].position);
                high = Max(high, element->vertices[v].position);
            }
            element->localMin = low;
            element->localMax = high;
        }
        if (dirty & kCanvasDirtyRect)
            element->rect = CarryBounds(element->matrix, element->localMin, element->localMax);
        if (dirty & kCanvasDirtyKind)
            element->kind = which == 1 ? kCanvasElementMaskEnd
                                       : (renderer.GetMaskFlag() != 0 ? kCanvasElementMaskBegin : kCanvasElementNormal);
        if (dirty & kCanvasDirtyColor)
            element->color = renderer.GetColor();
        if ((dirty & kCanvasDirtyAlpha) && canvas != nullptr)
        {
            bool reachedStop = false;
            element->alpha = MultiplyAlphaGroups(transform, TransformOf(*canvas), reachedStop);
        }
        if (dirty & kCanvasDirtyMaterial)
        {
            element->material = element->kind == kCanvasElementMaskEnd     ? renderer.GetMaskEndMaterial()
                                : element->kind == kCanvasElementMaskBegin ? renderer.GetMaskBeginMaterial()
                                                                           : renderer.GetMaterial();
            element->texture = renderer.GetTexture();
        }
    }
    // Every step wrote to the canvas the slots belong to.
    if (elementA != nullptr)
        renderer.GetSlotA().batchData->batchesDirty = 1;
    if (elementB != nullptr)
        renderer.GetSlotB().batchData->batchesDirty = 1;
    renderer.ClearDirtyFlags();
}
} // namespace UI
