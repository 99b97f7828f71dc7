#include "Runtime/Physics2D/Collider2D.h"
#include <cmath>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
float BodyAngleOf(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

Matrix4x4f RotationZMatrix(float angle)
{
    Matrix4x4f m;
    m.SetTR(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
    return m;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result.MultiplyInPlace(b);
    return result;
}

void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    static_cast<Collider2D*>(receiver)->OnTransformChanged(data->GetInt());
}

void HandleLayersChanged(Object* receiver, int, MessageData*)
{
    static_cast<Collider2D*>(receiver)->OnLayersChanged();
}

bool ColliderObjectActive(const Collider2D& collider)
{
    Orvex::GameObject* go = collider.GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy();
}
} // namespace

Collider2D::Collider2D(MemoryLabel label)
    : Orvex::Behaviour(label), m_IsTrigger(false), m_UsedByEffector(false), m_Fixtures(kMemDynamicArray),
      m_CachedBodyScale(0.0f, 0.0f, 0.0f)
{
    m_ShapeToBody.SetIdentity();
}

Collider2D::~Collider2D() = default;

void Collider2D::InitializeClass()
{
    RegisterMessageHandler(ClassID(Collider2D), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(ClassID(Collider2D), kLayersChanged, &HandleLayersChanged, 0);
}

Collider2D* Collider2D::FromFixture(const b2Fixture& fixture)
{
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void Collider2D::SupportedMessagesDidChange(uint32_t mask)
{
    Super::SupportedMessagesDidChange(mask);
    Physics2DReceiversChanged();
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = PPtr<PhysicsMaterial2D>();
    m_Offset = Vector2f(0.0f, 0.0f);
    m_IsTrigger = false;
    m_UsedByEffector = false;
}

void Collider2D::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    FitShapeToRenderer();
}

void Collider2D::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    const int bits = int(mode);
    if (ColliderObjectActive(*this) && (bits == 0 || (bits & 0x04) != 0 || (bits & 0x10) != 0))
        Recreate((bits & 0x10) != 0, nullptr);
}

void Collider2D::AddToManager()
{
    if (m_Fixtures.empty())
        CreateShapes(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyFixtures(false);
}

void Collider2D::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    DestroyFixtures(false);
    if (Physics2DWorld* world = GetPhysics2DWorld())
        world->GetListener().RemoveColliderContacts(this);
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->RemoveIgnoredPairs(this);
}

b2Body* Collider2D::FindAttachedBody(Rigidbody2D* excludedRigidbody, Matrix4x4f& shapeToBody) const
{
    Physics2DWorld* world = GetPhysics2DWorld();
    Transform* transform = GetGameObject().GetTransformPtr();
    Matrix4x4f local;
    local.SetIdentity();
    if (transform != nullptr)
        transform->GetLocalToWorldMatrix(local);
    // The collider's own rigid body.
    Orvex::Component* own = GetGameObject().GetComponentByExactClassID(ClassID(Rigidbody2D));
    if (own != nullptr && own != excludedRigidbody && GetGameObject().IsActiveInHierarchy() &&
        static_cast<Rigidbody2D*>(own)->GetBody() != nullptr)
    {
        Matrix4x4f noTranslation = local;
        noTranslation.Get(0, 3) = noTranslation.Get(1, 3) = noTranslation.Get(2, 3) = 0.0f;
        const float theta = transform != nullptr ? BodyAngleOf(transform->GetRotation()) : 0.0f;
        shapeToBody = Multiply(RotationZMatrix(-theta), noTranslation);
        return static_cast<Rigidbody2D*>(own)->GetBody();
    }
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        Orvex::GameObject* go = parent->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        Orvex::Component* found = go->GetComponentByExactClassID(ClassID(Rigidbody2D));
        if (found == nullptr || found == excludedRigidbody || !go->IsActiveInHierarchy() ||
            static_cast<Rigidbody2D*>(found)->GetBody() == nullptr)
            continue;
        Matrix4x4f parentFrame;
        const float theta = BodyAngleOf(parent->GetRotation());
        parentFrame.SetTRInverse(parent->GetPosition(),
                                 Quaternionf(0.0f, 0.0f, std::sin(theta * 0.5f), std::cos(theta * 0.5f)));
        shapeToBody = Multiply(parentFrame, local);
        return static_cast<Rigidbody2D*>(found)->GetBody();
    }
    shapeToBody = local;
    return world != nullptr ? world->GetGroundBody() : nullptr;
}

void Collider2D::SetDefaultFixtureDef(b2FixtureDef& fixtureDef)
{
    fixtureDef.friction = 0.2f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.density = 0.0f;
    fixtureDef.isSensor = false;
    fixtureDef.filter = b2Filter();
}

void Collider2D::CreateFixtures(const Matrix4x4f& shapeToBody, b2FixtureDef& fixtureDef, b2Body* body,
                                const b2Shape* const* shapes, int shapeCount)
{
    Physics2DWorld* world = GetPhysics2DWorld();
    if (!ColliderObjectActive(*this) || !GetEnabled() || body == nullptr || world == nullptr)
        return;
    float friction = 0.4f;
    float bounciness = 0.0f;
    if (const PhysicsMaterial2D* material = m_Material.Get())
    {
        friction = material->GetFriction();
        bounciness = material->GetBounciness();
    }
    else if (const Physics2DSettings* settings = GetPhysics2DSettingsPtr())
    {
        if (const PhysicsMaterial2D* fallback = settings->GetDefaultMaterial())
        {
            friction = fallback->GetFriction();
            bounciness = fallback->GetBounciness();
        }
    }
    fixtureDef.friction = friction;
    fixtureDef.restitution = bounciness;
    // Box2D keeps no density: the body's mass rule computes the mass data from the shapes
    // itself, and Box2D's own pass asserts on shapes far from the body origin.
    fixtureDef.density = 0.0f;
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtureDef.isSensor = m_IsTrigger;
    if (shapes != nullptr)
    {
        for (int i = 0; i < shapeCount; ++i)
        {
            fixtureDef.shape = shapes[i];
            if (b2Fixture* fixture = world->CreateFixture(*body, fixtureDef))
                m_Fixtures.push_back(fixture);
        }
    }
    else if (fixtureDef.shape != nullptr)
    {
        if (b2Fixture* fixture = world->CreateFixture(*body, fixtureDef))
            m_Fixtures.push_back(fixture);
    }
    m_ShapeToBody = shapeToBody;
    Rigidbody2D* rigidbody = reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    if (rigidbody != nullptr && body->GetType() != b2_staticBody)
    {
        Transform* bodyTransform = rigidbody->GetGameObject().GetTransformPtr();
        m_CachedBodyScale = bodyTransform != nullptr ? bodyTransform->GetLocalScale() : Vector3f(1.0f, 1.0f, 1.0f);
        // Box2D recomputed the mass counting every fixture; the engine's rule follows.
        rigidbody->UpdateMassData();
    }
    else
        m_CachedBodyScale = Vector3f(0.0f, 0.0f, 0.0f);
}

void Collider2D::DestroyFixtures(bool keepContacts)
{
    Physics2DWorld* world = GetPhysics2DWorld();
    if (!m_Fixtures.empty() && world != nullptr)
    {
        world->GetListener().SetColliderContactsState(this, keepContacts ? kContactSuspended : kContactDropped);
        Rigidbody2D* rigidbody = GetAttachedRigidbody();
        for (b2Fixture* fixture : m_Fixtures)
            world->DestroyFixture(*fixture);
        m_Fixtures.clear();
        if (rigidbody != nullptr)
            rigidbody->UpdateMassData();
    }
    m_Fixtures.clear();
    m_ShapeToBody.SetIdentity();
}

void Collider2D::Recreate(bool keepContacts, Rigidbody2D* excludedRigidbody)
{
    if (GetGameObjectPtr() == nullptr || !ColliderObjectActive(*this))
    {
        DestroyFixtures(false);
        return;
    }
    DestroyFixtures(keepContacts && GetEnabled());
    if (GetEnabled())
        CreateShapes(excludedRigidbody);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (m_Fixtures.empty())
        return nullptr;
    const b2Body* body = m_Fixtures[0]->GetBody();
    if (body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

b2Body* Collider2D::GetAttachedBody() const
{
    return m_Fixtures.empty() ? nullptr : m_Fixtures[0]->GetBody();
}

PhysicsMaterial2D* Collider2D::GetMaterial() const
{
    return m_Material.Get();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D* material)
{
    m_Material = PPtr<PhysicsMaterial2D>(material);
    Recreate(true, nullptr);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == m_IsTrigger)
        return;
    m_IsTrigger = trigger;
    Recreate(true, nullptr);
}

void Collider2D::SetOffset(const Vector2f& offset)
{
    const float dx = offset.x - m_Offset.x;
    const float dy = offset.y - m_Offset.y;
    if (!(dx * dx + dy * dy > 1e-10f))
        return;
    m_Offset = offset;
    Recreate(true, nullptr);
}

void Collider2D::SetOffsetFromStoredCenter(const Vector2f& center)
{
    m_Offset = std::isfinite(center.x) && std::isfinite(center.y) ? center : Vector2f(0.0f, 0.0f);
}

void Collider2D::OnTransformChanged(int flags)
{
    // The manager's flag first: during write-back this returns without touching the collider.
    Physics2DManager* manager = GetPhysics2DManagerPtr();
    if ((manager != nullptr && !manager->GetColliderTransformMessages()) || !IsAddedToManager())
        return;
    if ((flags & kTransformChangeParent) != 0 &&
        Rigidbody2D::FindRigidbody(GetGameObjectPtr(), nullptr) != GetAttachedRigidbody())
    {
        Recreate(true, nullptr);
        return;
    }
    Matrix4x4f shapeToBody;
    b2Body* body = FindAttachedBody(nullptr, shapeToBody);
    Vector3f bodyScale(0.0f, 0.0f, 0.0f);
    if (body != nullptr && body->GetType() != b2_staticBody && body->GetUserData().pointer != 0)
    {
        Rigidbody2D* rigidbody = reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
        if (Transform* t = rigidbody->GetGameObject().GetTransformPtr())
            bodyScale = t->GetLocalScale();
    }
    const Vector3f ds = bodyScale - m_CachedBodyScale;
    bool same = ds.x * ds.x + ds.y * ds.y + ds.z * ds.z <= 1e-10f;
    for (int i = 0; same && i < 16; ++i)
        same = std::fabs(shapeToBody[i] - m_ShapeToBody[i]) <= 1e-5f;
    if (same)
        return;
    if ((flags & (kTransformChangePosition | kTransformChangeRotation | kTransformChangeScale)) != 0)
        Recreate(true, nullptr);
}

void Collider2D::OnLayersChanged()
{
    for (b2Fixture* fixture : m_Fixtures)
        fixture->Refilter();
}

Bounds2D Collider2D::GetBounds() const
{
    Bounds2D bounds;
    Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    if (m_Fixtures.empty())
    {
        bounds.center = position;
        return bounds;
    }
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* fixture : m_Fixtures)
    {
        const b2Shape* shape = fixture->GetShape();
        const bool skinned = shape->GetType() == b2Shape::e_polygon || shape->GetType() == b2Shape::e_edge;
        for (int child = 0; child < shape->GetChildCount(); ++child)
        {
            b2AABB box;
            shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            if (skinned)
            {
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            if (first)
                total = box;
            else
                total.Combine(box);
            first = false;
        }
    }
    const b2Vec2 centre = total.GetCenter();
    const b2Vec2 extents = total.GetExtents();
    bounds.center = Vector3f(centre.x, centre.y, position.z);
    bounds.extents = Vector3f(extents.x, extents.y, 0.0f);
    return bounds;
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (!ColliderObjectActive(*this))
        return false;
    for (b2Fixture* fixture : m_Fixtures)
    {
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), b2Vec2(point.x, point.y)))
            return true;
    }
    return false;
}

IMPLEMENT_CLASS_WITH_CALLBACKS(Collider2D, &Collider2D::InitializeClass, nullptr, nullptr)
