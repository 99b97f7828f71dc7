#include "Runtime/Filters/Renderer.h"
#include <cstdio>
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/ObjectEvent.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/RendererAnimationBindings.h"
#include "Runtime/Filters/RendererTransfer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Renderer, &Renderer::InitializeClass, nullptr, &Renderer::CleanupClass)

namespace
{
// Bit of a game object's message mask set when one of its scripts implements "OnWillRenderObject".
constexpr uint32_t kWillRenderObjectMessageBit = 16;
constexpr int kDefaultStaticBatchRootHideFlags = 61;

RendererListNode gUpdateList = {&gUpdateList, &gUpdateList, nullptr};
Orvex::GameObject* gDefaultStaticBatchRoot = nullptr;

// The scene asks renderers through BaseRenderer, which every renderer kind implements.
class RendererSceneBridge : public SceneRendererOperations
{
public:
    AABB GetWorldAABB(BaseRenderer& renderer) override { return renderer.GetWorldAABB(); }
    int GetLayer(BaseRenderer& renderer) override { return renderer.GetLayer(); }
    void SetSceneHandle(BaseRenderer& renderer, int handle) override
    {
        if (renderer.GetRendererType() != kRendererIntermediate)
            static_cast<Renderer&>(renderer).SetSceneHandle(handle);
    }
    void BecameVisible(BaseRenderer& renderer) override { renderer.RendererBecameVisible(); }
    void BecameInvisible(BaseRenderer& renderer) override { renderer.RendererBecameInvisible(); }
};
RendererSceneBridge gSceneBridge;

void HandleTransformChanged(Object* receiver, int, MessageData*)
{
    static_cast<Renderer*>(receiver)->TransformChanged();
}

void HandleLayersChanged(Object* receiver, int, MessageData*)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    if (renderer.GetSceneHandle() != -1)
        GetRendererScene().GetNode(renderer.GetSceneHandle()).layer = renderer.GetLayer();
}

void Unlink(RendererListNode& node)
{
    if (!node.IsInList())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = node.next = nullptr;
}

TagManager* FindTagManager()
{
    return static_cast<TagManager*>(OptionalManagerByIndex(kTagManager));
}
} // namespace

Renderer::Renderer(RendererType type, MemoryLabel label)
    : Orvex::Component(label), BaseRenderer(type), m_SceneHandle(-1), m_Materials(label), m_SubsetIndices(label),
      m_LODGroup(nullptr), m_Enabled(true), m_SceneGate(true), m_SortingLayerID(0), m_SortingOrder(0),
      m_SortingLayerValue(0)
{
    m_ReflectionProbeUsage = 1;
    m_LightProbeUsage = 1;
    m_UpdateNode.renderer = this;
}

Renderer::~Renderer()
{
    Unlink(m_UpdateNode);
    if (m_CustomProperties != nullptr)
        ORVEX_DELETE(m_CustomProperties, GetMemoryLabel());
    m_CustomProperties = nullptr;
}

void Renderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(Renderer), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(ClassID(Renderer), kLayersChanged, &HandleLayersChanged, 0);
    SetSceneRendererOperations(&gSceneBridge);
    InitializeRendererAnimationBindings();
}

void Renderer::CleanupClass()
{
    // The root goes with the objects; only the reference is forgotten here.
    gDefaultStaticBatchRoot = nullptr;
    SetSceneRendererOperations(nullptr);
    CleanupRendererAnimationBindings();
}

Transform* Renderer::GetDefaultStaticBatchRoot()
{
    if (gDefaultStaticBatchRoot != nullptr && Object::IDToPointer(gDefaultStaticBatchRoot->GetInstanceID()) == nullptr)
        gDefaultStaticBatchRoot = nullptr;
    if (gDefaultStaticBatchRoot == nullptr)
    {
        gDefaultStaticBatchRoot = &CreateGameObjectWithComponents("", "Transform", nullptr);
        gDefaultStaticBatchRoot->SetHideFlags(kDefaultStaticBatchRootHideFlags);
    }
    return gDefaultStaticBatchRoot->GetTransformPtr();
}

void Renderer::CleanupBeforeDelete()
{
    Unlink(m_UpdateNode);
    // Normally gone already through deactivation; the scene must never keep a freed renderer.
    if (m_SceneHandle != -1)
    {
        GetRendererScene().RemoveRenderer(m_SceneHandle);
        m_SceneHandle = -1;
        m_IsVisibleInScene = false;
    }
    // No part of the player links renderers to LOD groups yet; the link stays null.
    m_LODGroup = nullptr;
    Super::CleanupBeforeDelete();
}

void Renderer::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    const int bits = int(mode);
    if ((bits & 1) == 0)
        SetSceneGate(m_SceneGate);
    if ((bits & 0xd) != 0)
    {
        TagManager* tags = FindTagManager();
        m_SortingLayerValue = tags != nullptr ? int16_t(tags->GetSortingLayerValueFromUniqueID(m_SortingLayerID)) : 0;
    }
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    SetInUpdateList(gameObject != nullptr && gameObject->IsActiveInHierarchy());
    UpdateGlobalSortKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    SyncSubsetIndices();
}

void Renderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
}

void Renderer::SupportedMessagesDidChange(uint32_t newMask)
{
    Super::SupportedMessagesDidChange(newMask);
    if (m_SceneHandle != -1)
        GetRendererScene().GetNode(m_SceneHandle).wantsOnWillRenderObject =
            (newMask & kWillRenderObjectMessageBit) != 0 ? 1 : 0;
}

void Renderer::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    SetInUpdateList(false);
}

void Renderer::RendererBecameVisible()
{
    m_IsVisibleInScene = true;
    InvokeEvent(kObjectEventBecameVisible);
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kBecameVisible, data);
    }
}

void Renderer::RendererBecameInvisible()
{
    m_IsVisibleInScene = false;
    if (Orvex::GameObject* gameObject = GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kBecameInvisible, data);
    }
    InvokeEvent(kObjectEventBecameInvisible);
}

int Renderer::GetLayer() const
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

int Renderer::GetSubsetIndex(int materialIndex) const
{
    if (m_SubsetIndices.empty())
        return materialIndex;
    if (materialIndex < 0 || size_t(materialIndex) >= m_SubsetIndices.size())
        return materialIndex;
    return int(m_SubsetIndices[size_t(materialIndex)]);
}

void Renderer::SetSubsetIndex(int materialIndex, int subset)
{
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize_uninitialized(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = uint32_t(i);
    }
    if (materialIndex >= 0 && size_t(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(materialIndex)] = uint32_t(subset);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
}

void Renderer::SyncSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t before = m_SubsetIndices.size();
    m_SubsetIndices.resize_uninitialized(m_Materials.size());
    for (size_t i = before; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = uint32_t(i);
    BoundsChanged();
}

void Renderer::UpdateTransformInfo()
{
    Transform* placing = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr;
    if (!m_SubsetIndices.empty())
    {
        placing = m_StaticBatchRoot.Get();
        if (placing == nullptr)
            placing = GetDefaultStaticBatchRoot();
    }
    if (m_TransformDirty)
    {
        if (placing != nullptr)
            m_TransformInfo.transformType = placing->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
        {
            m_TransformInfo.worldMatrix = Matrix4x4f::identity;
            m_TransformInfo.transformType = NoScale;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABB(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix, m_TransformInfo.worldAABB);
}

bool Renderer::ShouldBeInScene() const
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    return m_Enabled && m_SceneGate && gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Renderer::UpdateRenderer()
{
    if (ShouldBeInScene())
    {
        AddToScene();
        UpdateSceneEntry();
    }
    else
        RemoveFromScene();
}

void Renderer::AddToScene()
{
    if (m_SceneHandle == -1)
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (m_IsVisibleInScene)
        RendererBecameInvisible();
}

void Renderer::UpdateSceneEntry()
{
    if (m_SceneHandle == -1)
        return;
    RendererScene& scene = GetRendererScene();
    // The scene reads the bounds again through GetWorldAABB when it refreshes its queue,
    // before any cull.
    scene.SetBoundsDirty(m_SceneHandle);
    SceneNode& node = scene.GetNode(m_SceneHandle);
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    node.wantsOnWillRenderObject =
        gameObject != nullptr && (gameObject->GetSupportedMessages() & kWillRenderObjectMessageBit) != 0 ? 1 : 0;
    node.layer = GetLayer();
    node.lodGroupIndex = 0;
    node.lodMask = 0;
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetSceneGate(m_SceneGate);
}

void Renderer::SetSceneGate(bool open)
{
    m_SceneGate = open;
    const bool wanted = ShouldBeInScene();
    const bool present = m_SceneHandle != -1;
    if (wanted == present)
        return;
    if (wanted)
    {
        if (!m_UpdateNode.IsInList())
            SetInUpdateList(true);
        return;
    }
    RemoveFromScene();
    SetInUpdateList(false);
    InvokeEvent(kObjectEventBecameInvisible);
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0)
        count = 0;
    if (size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(size_t(count));
    SyncSubsetIndices();
    BoundsChanged();
}

void Renderer::SetMaterial(PPtr<Material> material, int index)
{
    if (index < 0 || size_t(index) >= m_Materials.size())
    {
        char text[96];
        std::snprintf(text, sizeof(text), "Material index %d is out of range (%d slots)", index,
                      int(m_Materials.size()));
        ErrorStringObject(text, this);
        return;
    }
    m_Materials[size_t(index)] = material;
}

Material* Renderer::GetMaterial(int index, bool quiet)
{
    if (index < 0)
        return nullptr;
    Material* shared = size_t(index) < m_Materials.size() ? m_Materials[size_t(index)].Get() : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(shared, this, quiet);
    if (instance != nullptr && instance != shared)
    {
        if (size_t(index) >= m_Materials.size())
            SetMaterialCount(index + 1);
        m_Materials[size_t(index)] = PPtr<Material>(instance);
    }
    return instance;
}

ShaderPropertyBlock& Renderer::GetOrCreateCustomProperties()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = ORVEX_NEW(ShaderPropertyBlock, GetMemoryLabel())();
    return *m_CustomProperties;
}

void Renderer::SetLightmapIndexInt(int which, int value)
{
    uint16_t stored = kNoLightmapIndex;
    if (value >= 0 && value <= 0xFFFF)
        stored = uint16_t(value);
    else if (value != -1)
    {
        // Any other value would wrap into a real lightmap when narrowed.
        char text[64];
        std::snprintf(text, sizeof(text), value < 0 ? "Lightmap index must be at least -1" :
                                                      "Lightmap index must be less than %d",
                      0xFFFF);
        ErrorStringObject(text, this);
    }
    if (which == 0)
        m_LightmapIndex = stored;
    else
        m_LightmapIndexDynamic = stored;
}

void Renderer::SetSortingLayerID(int id)
{
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    TagManager* tags = FindTagManager();
    m_SortingLayerValue = tags != nullptr ? int16_t(tags->GetSortingLayerValueFromUniqueID(uint32_t(id))) : 0;
    UpdateGlobalSortKey();
}

void Renderer::SetSortingLayerName(const char* name)
{
    TagManager* tags = FindTagManager();
    SetSortingLayerID(tags != nullptr && name != nullptr ? int(tags->GetSortingLayerUniqueIDFromName(name)) : 0);
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    UpdateGlobalSortKey();
}

void Renderer::UpdateGlobalSortKey()
{
    m_GlobalSortKey = ComputeGlobalSortKey(m_SortingLayerValue, m_SortingOrder);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = true;
    BoundsChanged();
}

void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (m_SceneHandle != -1)
        GetRendererScene().SetBoundsDirty(m_SceneHandle);
}

void Renderer::SetInUpdateList(bool inList)
{
    if (!inList)
    {
        Unlink(m_UpdateNode);
        return;
    }
    if (m_UpdateNode.IsInList())
        return;
    m_UpdateNode.previous = &gUpdateList;
    m_UpdateNode.next = gUpdateList.next;
    gUpdateList.next->previous = &m_UpdateNode;
    gUpdateList.next = &m_UpdateNode;
}

void Renderer::ProcessUpdateList()
{
    for (RendererListNode* node = gUpdateList.next; node != &gUpdateList;)
    {
        RendererListNode* next = node->next;
        Unlink(*node);
        node->renderer->UpdateRenderer();
        node = next;
    }
}

int Renderer::GetUpdateListLength()
{
    int count = 0;
    for (const RendererListNode* node = gUpdateList.next; node != &gUpdateList; node = node->next)
        ++count;
    return count;
}

const char* SetSharedMaterialsFromScript(Renderer& renderer, const PPtr<Material>* materials, int count,
                                         bool arrayIsNull)
{
    if (arrayIsNull)
        return "material array is null";
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer.SetMaterial(materials[i], i);
    return nullptr;
}

void SetSharedMaterialFromScript(Renderer& renderer, PPtr<Material> material)
{
    if (renderer.GetMaterialCount() < 2)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(material, 0);
}

PPtr<Material> GetSharedMaterialFromScript(const Renderer& renderer)
{
    return renderer.GetMaterialCount() > 0 ? renderer.GetMaterialReference(0) : PPtr<Material>();
}

void SetSortingOrderFromScript(Renderer& renderer, int order)
{
    renderer.SetSortingOrder(int16_t(uint16_t(uint32_t(order) & 0xFFFF)));
}
