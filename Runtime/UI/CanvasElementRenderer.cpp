#include "Runtime/UI/CanvasElementRenderer.h"
#include <cstring>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/UI/CanvasRegistry.h"

namespace UI
{
IMPLEMENT_SERIALIZED_CLASS(CanvasElementRenderer)

namespace
{
void OnTransformChangedMessage(Object* receiver, int, MessageData* data)
{
    static_cast<CanvasElementRenderer*>(receiver)->OnTransformChanged(data != nullptr ? data->GetInt() : 0);
}

Canvas* OwnerOf(const CanvasRendererSlot& slot)
{
    return slot.IsRegistered() ? slot.batchData->owner : nullptr;
}
} // namespace

CanvasElementRenderer::CanvasElementRenderer(MemoryLabel label)
    : Component(label), m_Color(1, 1, 1, 1), m_VertexStorage(label), m_VertexCount(0), m_Material(0),
      m_MaskBeginMaterial(0), m_MaskEndMaterial(0), m_Texture(0), m_DirtyFlags(0), m_MaskFlag(0), m_Canvas(nullptr)
{
}

CanvasElementRenderer::~CanvasElementRenderer()
{
    LeaveCanvas();
}

void CanvasElementRenderer::InitializeClass()
{
    if (GetMessageHandlers() != nullptr)
        RegisterMessageHandler(ClassID(CanvasElementRenderer), kTransformChanged, &OnTransformChangedMessage,
                               kMessageParamInt);
}

void CanvasElementRenderer::WillDestroyComponent()
{
    Component::WillDestroyComponent();
    LeaveCanvas();
}

void CanvasElementRenderer::Deactivate(Orvex::DeactivateOperation operation)
{
    Component::Deactivate(operation);
    // The element keeps its last values; an inactive renderer is not synchronised.
}

void CanvasElementRenderer::AfterLoad(AfterLoadMode mode)
{
    Component::AfterLoad(mode);
    OnHierarchyChanged();
}

void CanvasElementRenderer::ResetAfterAdd()
{
    Component::ResetAfterAdd();
    OnHierarchyChanged();
}

// The canvas must never read the vertices of a renderer that is gone: its element is
// emptied and its slot entry cleared until the canvas rebuilds its list.
void CanvasElementRenderer::LeaveCanvas()
{
    if (CanvasRegistry* registry = GetCanvasRegistry())
        registry->RemovePendingRenderer(*this);
    for (CanvasRendererSlot* slot : {&m_SlotA, &m_SlotB})
    {
        if (!slot->IsRegistered())
            continue;
        CanvasBatchData& data = *slot->batchData;
        if (slot->slotIndex >= 0 && size_t(slot->slotIndex) < data.slots.size())
            data.slots[size_t(slot->slotIndex)] = nullptr;
        if (slot->elementIndex >= 0 && size_t(slot->elementIndex) < data.elements.size())
        {
            CanvasElement& element = data.elements[size_t(slot->elementIndex)];
            element.vertices = nullptr;
            element.vertexCount = 0;
            element.material = 0;
        }
        data.batchesDirty = 1;
        data.elementsDirty = 1;
        *slot = CanvasRendererSlot();
    }
    m_Canvas = nullptr;
}

void CanvasElementRenderer::SetDirty(uint16_t bits)
{
    m_DirtyFlags |= bits;
    CanvasRegistry* registry = GetCanvasRegistry();
    if (registry == nullptr)
        return;
    if (Canvas* canvas = OwnerOf(m_SlotA))
        registry->AddPendingRenderer(canvas, *this);
    if (Canvas* canvas = OwnerOf(m_SlotB))
        registry->AddPendingRenderer(canvas, *this);
}

void CanvasElementRenderer::SetVertices(const CanvasVertex* vertices, int count)
{
    if (count < 0 || (count > 0 && vertices == nullptr))
        count = 0;
    m_VertexStorage.resize_uninitialized(size_t(count));
    if (count > 0)
        std::memcpy(m_VertexStorage.data(), vertices, sizeof(CanvasVertex) * size_t(count));
    m_VertexCount = count;
    SetDirty(kCanvasDirtyVertices | kCanvasDirtyLocalBounds | kCanvasDirtyRect);
}

void CanvasElementRenderer::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    SetDirty(kCanvasDirtyColor);
}

void CanvasElementRenderer::SetMaterial(int32_t materialID)
{
    m_Material = materialID;
    SetDirty(kCanvasDirtyMaterial);
}

void CanvasElementRenderer::SetMaskMaterials(int32_t beginMaterialID, int32_t endMaterialID)
{
    m_MaskBeginMaterial = beginMaterialID;
    m_MaskEndMaterial = endMaterialID;
    SetDirty(kCanvasDirtyMaterial);
}

void CanvasElementRenderer::SetTexture(int32_t textureID)
{
    m_Texture = textureID;
    SetDirty(kCanvasDirtyMaterial);
}

void CanvasElementRenderer::SetMask(uint8_t maskFlag)
{
    if (maskFlag == m_MaskFlag)
        return;
    m_MaskFlag = maskFlag;
    OnHierarchyChanged();
}

void CanvasElementRenderer::OnHierarchyChanged()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Canvas* nearest = FindCanvasAtOrAbove(gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr);
    for (Canvas* canvas : {OwnerOf(m_SlotA), OwnerOf(m_SlotB), nearest})
        for (; canvas != nullptr; canvas = canvas->GetParentCanvas())
            canvas->SetElementsDirty();
}

void CanvasElementRenderer::OnTransformChanged(int mask)
{
    if ((mask & (kTransformChangeParent | kTransformChangeParentLike)) != 0)
        OnHierarchyChanged();
    SetDirty(kCanvasDirtyMatrix | kCanvasDirtyRect);
}
} // namespace UI
