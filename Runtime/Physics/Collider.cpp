#include "Runtime/Physics/Collider.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include <algorithm>
#include <cmath>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Collider, nullptr, &Collider::InitializeClass, nullptr)

namespace
{
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

bool FinitePose(const Physics3D::Pose& pose)
{
    const float values[7] = {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w};
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

Physics3D::Pose TransformPose(const Transform& transform)
{
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    return ToKitPose(position, rotation);
}

void HandleLayersChanged(Object* receiver, int, MessageData*)
{
    static_cast<Collider*>(receiver)->LayersChanged();
}

void HandleForceRecreate(Object* receiver, int, MessageData*)
{
    Collider& collider = *static_cast<Collider*>(receiver);
    if (collider.GetGameObjectPtr() != nullptr && collider.GetGameObject().IsActiveInHierarchy() &&
        collider.GetEnabled())
        collider.CreateShape(nullptr);
}

void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    // The manager's own write-back does not reach the colliders.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    static_cast<Collider*>(receiver)->TransformChanged(data->GetInt());
}
} // namespace

Collider::Collider(MemoryLabel label) : Orvex::Component(label)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    m_ContactOffset = manager != nullptr ? manager->GetDefaultContactOffset() : 0.0f;
}

Collider::~Collider()
{
    if (m_Shape != nullptr)
        Cleanup();
}

void Collider::InitializeClass()
{
    RegisterMessageHandler(ClassID(Collider), kLayersChanged, &HandleLayersChanged, 0);
    RegisterMessageHandler(ClassID(Collider), kForceRecreateCollider, &HandleForceRecreate, 0);
    RegisterMessageHandler(ClassID(Collider), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
}

uint32_t Collider::NotificationBits(uint32_t mask)
{
    if ((mask & 1u) != 0)
        return 0x21C00;
    if ((mask & 2u) != 0)
        return 0x21400;
    return 0;
}

Rigidbody* Collider::FindAttachedRigidbody(const Collider& collider, const Rigidbody* excludeBody)
{
    Orvex::GameObject* gameObject = collider.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    for (Transform* transform = gameObject->GetTransformPtr(); transform != nullptr; transform = transform->GetParent())
    {
        Orvex::GameObject* owner = transform->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        Rigidbody* body = static_cast<Rigidbody*>(owner->GetComponentByExactClassID(ClassID(Rigidbody)));
        if (body != nullptr && body != excludeBody && owner->IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    if (m_Shape == nullptr || m_Shape->GetActor() == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->GetActor()->userData);
}

uint8_t Collider::ShapeFlagsFor(uint8_t flags) const
{
    if (m_IsTrigger)
        return uint8_t((flags & 0xF8) | Physics3D::kShapeSceneQuery | Physics3D::kShapeTrigger);
    const Physics3D::RigidActor* actor = m_Shape != nullptr ? m_Shape->GetActor() : nullptr;
    const Physics3D::GeometryType type = m_Shape != nullptr ? m_Shape->GetGeometryType() : Physics3D::kGeometryInvalid;
    const bool meshOnDynamic = actor != nullptr && actor->IsDynamic() &&
                               (actor->GetRigidBodyFlags() & Physics3D::kRigidBodyKinematic) == 0 &&
                               (type == Physics3D::kGeometryTriangleMesh || type == Physics3D::kGeometryHeightField);
    flags = meshOnDynamic ? uint8_t(flags & ~Physics3D::kShapeSimulation) : uint8_t(flags | Physics3D::kShapeSimulation);
    return uint8_t((flags | Physics3D::kShapeSceneQuery) & ~Physics3D::kShapeTrigger);
}

Physics3D::Pose Collider::GetShapeWorldPose(const Transform& transform) const
{
    return TransformPose(transform);
}

void Collider::UpdateShapeLocalPose()
{
    Rigidbody* body = GetAttachedRigidbody();
    Transform* bodyTransform = body != nullptr ? body->GetGameObject().GetTransformPtr() : nullptr;
    Transform* transform = GetGameObject().GetTransformPtr();
    if (m_Shape == nullptr || bodyTransform == nullptr || transform == nullptr)
        return;
    const Physics3D::Pose local =
        Physics3D::Multiply(Physics3D::Inverse(TransformPose(*bodyTransform)), GetShapeWorldPose(*transform));
    if (!FinitePose(local))
    {
        DebugLogMessage("Infinity or nan floating point numbers appear when calculating matrices for collider.", 0, "",
                        0, kLogModeError, this);
        return;
    }
    m_Shape->SetLocalPose(local);
    Physics3D::RigidActor* actor = m_Shape->GetActor();
    if (actor->IsDynamic() && actor->GetScene() != nullptr &&
        (actor->GetRigidBodyFlags() & Physics3D::kRigidBodyKinematic) == 0)
        actor->WakeUp();
}

bool Collider::CreateShapeWithGeometry(const Physics3D::Geometry& geometry, Rigidbody* excludeBody)
{
    Physics3D::Physics* physics = GetPhysicsSDK();
    Physics3D::Scene* scene = GetDynamicsScene();
    Physics3D::Material* material = KitMaterialForReference(m_Material.instanceID);
    if (physics == nullptr || scene == nullptr || material == nullptr || GetGameObjectPtr() == nullptr)
        return false;
    Rigidbody* body = FindAttachedRigidbody(*this, excludeBody);
    Physics3D::RigidActor* actor = nullptr;
    int mode = 0;
    bool collisionsOff = false;
    if (body != nullptr)
    {
        body->Create(true);
        actor = body->GetActor();
        if (actor == nullptr)
        {
            DebugLogMessage(kCouldNotCreateActor, 0, "", 0, kLogModeError, this);
            return false;
        }
        mode = body->GetCollisionDetectionMode();
        if (mode == 1 || mode == 2)
            actor->SetRigidBodyFlag(Physics3D::kRigidBodyCcd, true);
        collisionsOff = !body->GetDetectCollisions();
    }
    else
    {
        actor = physics->CreateRigidStatic(Physics3D::Pose{});
        if (actor == nullptr)
        {
            DebugLogMessage(kCouldNotCreateActor, 0, "", 0, kLogModeError, this);
            return false;
        }
        actor->userData = nullptr;
    }

    m_Shape = actor->CreateShape(geometry, *material, 11);
    if (m_Shape == nullptr)
    {
        if (body == nullptr)
            actor->Release();
        return false;
    }
    m_Shape->userData = this;
    m_Shape->SetFlags(ShapeFlagsFor(m_Shape->GetFlags()));
    const uint32_t mask = GetGameObject().GetSupportedMessages() |
                          (body != nullptr ? body->GetGameObject().GetSupportedMessages() : 0u);
    Physics3D::FilterData simulation;
    simulation.word0 = (GetGameObject().GetLayer() & 0xFF) | NotificationBits(mask);
    simulation.word1 = uint32_t(GetInstanceID());
    simulation.word2 = body != nullptr ? 2u : 1u;
    if (mode == 1)
        simulation.word2 |= 4;
    else if (mode == 2)
        simulation.word2 |= 12;
    if (collisionsOff)
        simulation.word2 |= 16;
    Physics3D::FilterData query;
    query.word0 = simulation.word0;
    query.word1 = simulation.word1;
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);
    m_Shape->SetRestOffset(0.0f);
    if (m_ContactOffset > 0.0f)
        m_Shape->SetContactOffset(m_ContactOffset);

    if (body != nullptr)
    {
        UpdateShapeLocalPose();
        if ((m_Shape->GetFlags() & Physics3D::kShapeSimulation) != 0 && !body->GetIsKinematic())
            actor->SetMassAndUpdateInertia(body->GetMass());
        if (body->GetConstraints() != 0)
            body->UpdateMassDistribution();
    }
    else
    {
        SetStaticActorPose();
        scene->AddActor(*actor);
        SupportedMessagesDidChange(GetGameObject().GetSupportedMessages());
    }
    return true;
}

void Collider::SetStaticActorPose()
{
    if (m_Shape == nullptr || GetGameObjectPtr() == nullptr || GetGameObject().GetTransformPtr() == nullptr)
        return;
    m_Shape->GetActor()->SetGlobalPose(GetShapeWorldPose(*GetGameObject().GetTransformPtr()), true);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    Physics3D::Shape* shape = m_Shape;
    m_Shape = nullptr;
    Physics3D::RigidActor* actor = shape->GetActor();
    if (actor->userData != nullptr)
        actor->DetachShape(*shape, true);
    else
        actor->Release();
}

void Collider::RecreateShape()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    CreateShape(nullptr);
}

void Collider::CreateShapeIfNeeded()
{
    if (m_Shape == nullptr && GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && m_Enabled)
        CreateShape(nullptr);
}

void Collider::RecreateWithBody(Rigidbody* excludeBody)
{
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && m_Enabled)
        CreateShape(excludeBody);
}

void Collider::UpdateBodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

void Collider::SetEnabled(bool value)
{
    if (m_Enabled == value)
        return;
    m_Enabled = value;
    Cleanup();
    CreateShapeIfNeeded();
}

void Collider::SetIsTrigger(bool value)
{
    m_IsTrigger = value;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetFlags(ShapeFlagsFor(m_Shape->GetFlags()));
    UpdateBodyMass();
}

void Collider::SetMaterial(const PhysicMaterialReference& material)
{
    if (!SupportsMaterial())
    {
        std::string text;
        FormatString(text, "Setting the Material property is not supported for Colliders of type %s.",
                     Object::ClassIDToString(GetClassID()));
        DebugLogMessage(text.c_str(), 0, "", 0, kLogModeError, this);
    }
    if (!(m_Material == material))
        m_Material = material;
    if (m_Shape != nullptr)
    {
        Physics3D::Material* kit = KitMaterialForReference(m_Material.instanceID);
        if (kit != nullptr)
            m_Shape->SetMaterials(&kit, 1);
    }
}

void Collider::AfterLoad(AfterLoadMode mode)
{
    Orvex::Component::AfterLoad(mode);
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && m_Enabled)
    {
        if (m_Shape != nullptr)
        {
            if (SupportsMaterial())
                SetMaterial(m_Material);
            SetIsTrigger(m_IsTrigger);
        }
        CreateShapeIfNeeded();
        UpdateBodyMass();
    }
    else
        Cleanup();
}

void Collider::TransformChanged(int mask)
{
    if (m_Shape == nullptr || (mask & 0x20) == 0)
        return;
    if (GetAttachedRigidbody() != FindAttachedRigidbody(*this, nullptr))
        RecreateShape();
}

void Collider::FollowTransform(int mask)
{
    if (m_Shape == nullptr)
        return;
    if ((mask & 8) != 0)
        ScaleChanged();
    Rigidbody* body = GetAttachedRigidbody();
    if (body == nullptr)
    {
        SetStaticActorPose();
        return;
    }
    UpdateShapeLocalPose();
    if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & 8) != 0 || (uint32_t(mask) & kChangeBySelf) != 0)
        UpdateBodyMass();
}

void Collider::SupportedMessagesDidChange(uint32_t mask)
{
    if (m_Shape == nullptr || m_Shape->GetActor()->IsDynamic())
        return;
    if ((mask & 0x200) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->PromoteTriggerPairsOfCollider(*this);
    Physics3D::FilterData data = m_Shape->GetSimulationFilterData();
    data.word0 = (data.word0 & 0xFF) | NotificationBits(mask);
    m_Shape->SetSimulationFilterData(data);
}

void Collider::LayersChanged()
{
    if (m_Shape == nullptr || GetGameObjectPtr() == nullptr)
        return;
    const uint32_t layer = GetGameObject().GetLayer() & 0xFF;
    Physics3D::FilterData simulation = m_Shape->GetSimulationFilterData();
    simulation.word0 = (simulation.word0 & ~0xFFu) | layer;
    m_Shape->SetSimulationFilterData(simulation);
    Physics3D::FilterData query = m_Shape->GetQueryFilterData();
    query.word0 = (query.word0 & ~0xFFu) | layer;
    m_Shape->SetQueryFilterData(query);
}

void Collider::Deactivate(Orvex::DeactivateOperation operation)
{
    Orvex::Component::Deactivate(operation);
    Cleanup();
    for (Collider* other : m_IgnoreList)
    {
        std::vector<Collider*>& list = other->m_IgnoreList;
        std::vector<Collider*>::iterator found = std::lower_bound(list.begin(), list.end(), this, std::less<Collider*>());
        if (found != list.end() && *found == this)
            list.erase(found);
    }
    m_IgnoreList.clear();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveTriggerPairsOfCollider(*this);
}

void Collider::GetBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
        centre = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
        extents = Vector3f(0, 0, 0);
        return;
    }
    const Physics3D::Bounds3 bounds = Physics3D::GeometryWorldBounds(
        m_Shape->GetGeometry(), Physics3D::Multiply(m_Shape->GetActor()->GetGlobalPose(), m_Shape->GetLocalPose()), 1.0f);
    centre = Vector3f((bounds.minimum.x + bounds.maximum.x) * 0.5f, (bounds.minimum.y + bounds.maximum.y) * 0.5f,
                      (bounds.minimum.z + bounds.maximum.z) * 0.5f);
    extents = Vector3f((bounds.maximum.x - bounds.minimum.x) * 0.5f, (bounds.maximum.y - bounds.minimum.y) * 0.5f,
                       (bounds.maximum.z - bounds.minimum.z) * 0.5f);
}

std::string Collider::Describe() const
{
    std::string path;
    if (GetGameObjectPtr() != nullptr && GetGameObject().GetTransformPtr() != nullptr)
    {
        const TempString full = CalculateTransformPath(*GetGameObject().GetTransformPtr(), nullptr);
        path.assign(full.begin(), full.end());
    }
    return "Scene hierarchy path \"" + path + "\"";
}
