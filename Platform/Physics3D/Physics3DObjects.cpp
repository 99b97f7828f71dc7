#include <algorithm>
#include <cmath>
#include <cstring>
#include "BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h"
#include "BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h"
#include "Platform/Physics3D/BulletMesh.h"
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DInternal.h"

namespace Physics3D
{
struct Recording
{
    std::vector<RecordedCall> calls;
};

struct BulletMesh
{
    btTriangleIndexVertexArray* array = nullptr;
    btBvhTriangleMeshShape* shape = nullptr;
};

namespace
{
Bounds3 BoundsOf(const std::vector<Vec3>& points)
{
    Bounds3 bounds;
    if (points.empty())
        return bounds;
    bounds.minimum = bounds.maximum = points[0];
    for (const Vec3& p : points)
    {
        bounds.minimum = Vec3{std::min(bounds.minimum.x, p.x), std::min(bounds.minimum.y, p.y),
                              std::min(bounds.minimum.z, p.z)};
        bounds.maximum = Vec3{std::max(bounds.maximum.x, p.x), std::max(bounds.maximum.y, p.y),
                              std::max(bounds.maximum.z, p.z)};
    }
    return bounds;
}

void RecordPose(Physics& physics, const char* name, const void* object, const Pose& pose)
{
    const float values[7] = {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w};
    physics.Record(name, object, values, 7);
}

void RecordVector(Physics& physics, const char* name, const void* object, const Vec3& v, int integer = 0)
{
    const float values[3] = {v.x, v.y, v.z};
    physics.Record(name, object, values, 3, integer);
}

// Volume, and inertia per unit mass about the shape's own centre (its axes).
float VolumeAndInertia(const Geometry& g, Vec3& inertia)
{
    switch (g.type)
    {
    case kGeometrySphere:
    {
        const float i = 0.4f * g.radius * g.radius;
        inertia = Vec3{i, i, i};
        return 4.0f / 3.0f * float(M_PI) * g.radius * g.radius * g.radius;
    }
    case kGeometryCapsule:
    {
        const float r = g.radius, h = g.halfHeight;
        const float volume = float(M_PI) * r * r * (2.0f * h) + 4.0f / 3.0f * float(M_PI) * r * r * r;
        const float length = 2.0f * (h + r);
        inertia = Vec3{0.5f * r * r, (3.0f * r * r + length * length) / 12.0f, (3.0f * r * r + length * length) / 12.0f};
        return volume;
    }
    default:
    {
        Vec3 e = g.halfExtents;
        if (g.type == kGeometryConvexMesh || g.type == kGeometryTriangleMesh)
        {
            const Bounds3 b = g.type == kGeometryConvexMesh ? g.convexMesh->GetLocalBounds()
                                                           : g.triangleMesh->GetLocalBounds();
            e = Vec3{0.5f * (b.maximum.x - b.minimum.x) * g.scale.x, 0.5f * (b.maximum.y - b.minimum.y) * g.scale.y,
                     0.5f * (b.maximum.z - b.minimum.z) * g.scale.z};
        }
        inertia = Vec3{(e.y * e.y + e.z * e.z) / 3.0f, (e.x * e.x + e.z * e.z) / 3.0f, (e.x * e.x + e.y * e.y) / 3.0f};
        return 8.0f * e.x * e.y * e.z;
    }
    }
}
} // namespace

// ---- Physics

Physics* CreatePhysics(uint32_t version, Foundation& foundation, const TolerancesScale& scale)
{
    if (version != kVersion || GetFoundation() != &foundation)
        return nullptr;
    return new Physics(GetBackend(), scale);
}

Physics::Physics(Backend backend, const TolerancesScale& scale) : m_Backend(backend), m_Scale(scale)
{
    if (backend == kBackendRecording)
        m_Recording = new Recording();
}

Physics::~Physics()
{
    // A material still on a shape lives until that shape goes.
    for (Material* material : m_Materials)
        material->Drop();
    delete m_Recording;
}

void Physics::Release()
{
    delete this;
}

const std::vector<RecordedCall>& Physics::GetRecordedCalls() const
{
    static const std::vector<RecordedCall> kNone;
    return m_Recording != nullptr ? m_Recording->calls : kNone;
}

void Physics::ClearRecordedCalls()
{
    if (m_Recording != nullptr)
        m_Recording->calls.clear();
}

void Physics::Record(const char* name, const void* object, const float* values, int valueCount, int integer)
{
    if (m_Recording == nullptr)
        return;
    RecordedCall call{name, object, {}, integer};
    for (int i = 0; i < valueCount && i < 7; ++i)
        call.values[i] = values[i];
    m_Recording->calls.push_back(call);
}

Scene* Physics::CreateScene(const SceneDesc& desc)
{
    if (!desc.IsValid())
    {
        ReportError(kErrorInvalidParameter, "Scene descriptor is invalid", __FILE__, __LINE__);
        return nullptr;
    }
    Record("createScene", nullptr, nullptr, 0, int(desc.flags));
    return new Scene(*this, desc);
}

RigidActor* Physics::CreateRigidStatic(const Pose& pose)
{
    return new RigidActor(*this, kActorRigidStatic, pose);
}

RigidActor* Physics::CreateRigidDynamic(const Pose& pose)
{
    return new RigidActor(*this, kActorRigidDynamic, pose);
}

Material* Physics::CreateMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    Material* material = new Material(*this);
    material->SetStaticFriction(staticFriction);
    material->SetDynamicFriction(dynamicFriction);
    material->SetRestitution(restitution);
    m_Materials.push_back(material);
    return material;
}

void Material::Release()
{
    std::vector<Material*>& list = m_Physics->m_Materials;
    const auto kept = std::remove(list.begin(), list.end(), this);
    if (kept == list.end())
        return;
    list.erase(kept, list.end());
    Drop();
}

void Material::Drop()
{
    if (--m_Holds == 0)
        delete this;
}

// ---- Meshes

TriangleMesh::~TriangleMesh()
{
    if (m_Bullet != nullptr)
    {
        delete m_Bullet->shape;
        delete m_Bullet->array;
        delete m_Bullet;
    }
}

Bounds3 TriangleMesh::GetLocalBounds() const
{
    return BoundsOf(m_Vertices);
}

void TriangleMesh::Release()
{
    delete this;
}

Bounds3 ConvexMesh::GetLocalBounds() const
{
    return BoundsOf(m_Vertices);
}

void ConvexMesh::Release()
{
    delete this;
}

btBvhTriangleMeshShape* GetBulletMeshShape(TriangleMesh& mesh)
{
    if (mesh.m_Bullet != nullptr)
        return mesh.m_Bullet->shape;
    if (mesh.GetTriangleCount() == 0)
        return nullptr;
    BulletMesh* bullet = new BulletMesh();
    btIndexedMesh part;
    part.m_numTriangles = int(mesh.GetTriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.m_Indices.data());
    part.m_triangleIndexStride = 3 * int(sizeof(uint16_t));
    part.m_numVertices = int(mesh.GetVertexCount());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.m_Vertices.data());
    part.m_vertexStride = int(sizeof(Vec3));
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    bullet->array = new btTriangleIndexVertexArray();
    bullet->array->addIndexedMesh(part, PHY_SHORT);
    bullet->shape = new btBvhTriangleMeshShape(bullet->array, true);
    mesh.m_Bullet = bullet;
    return bullet->shape;
}

// ---- Shape

Shape::~Shape()
{
    BulletAccess::ReleaseShape(*this);
    if (m_Material != nullptr)
        m_Material->Drop();
}

bool Shape::SetGeometry(const Geometry& geometry)
{
    if (!geometry.IsValid() || geometry.type != m_Geometry.type)
    {
        ReportError(kErrorInvalidParameter, "Shape::SetGeometry: invalid geometry or another geometry type", __FILE__,
                    __LINE__);
        return false;
    }
    m_Geometry = geometry;
    if (m_Actor != nullptr)
    {
        m_Actor->GetPhysics().Record("setGeometry", this, &geometry.radius, 1, geometry.type);
        BulletAccess::MarkChanged(*m_Actor, kChangeShapes);
    }
    return true;
}

void Shape::SetLocalPose(const Pose& pose)
{
    m_LocalPose = pose;
    if (m_Actor != nullptr)
    {
        RecordPose(m_Actor->GetPhysics(), "setLocalPose", this, pose);
        BulletAccess::MarkChanged(*m_Actor, kChangeShapes);
    }
}

void Shape::SetFlags(uint8_t flags)
{
    // A trigger never simulates.
    if ((flags & kShapeTrigger) != 0 && (flags & kShapeSimulation) != 0)
    {
        ReportError(kErrorInvalidParameter, "Shape::SetFlags: a trigger shape cannot be a simulation shape", __FILE__,
                    __LINE__);
        return;
    }
    m_Flags = flags;
    if (m_Actor != nullptr)
    {
        m_Actor->GetPhysics().Record("setFlags", this, nullptr, 0, flags);
        BulletAccess::MarkChanged(*m_Actor, kChangeShapes);
    }
}

void Shape::SetFlag(ShapeFlag flag, bool value)
{
    SetFlags(value ? uint8_t(m_Flags | flag) : uint8_t(m_Flags & ~flag));
}

void Shape::SetSimulationFilterData(const FilterData& data)
{
    m_SimulationFilter = data;
    if (m_Actor != nullptr)
    {
        const float words[4] = {float(data.word0), float(data.word1 != 0), float(data.word2), float(data.word3)};
        m_Actor->GetPhysics().Record("setSimulationFilterData", this, words, 4, int(data.word0));
        BulletAccess::MarkChanged(*m_Actor, kChangeFlags);
    }
}

void Shape::SetContactOffset(float offset)
{
    if (!(offset > m_RestOffset) || !std::isfinite(offset))
    {
        ReportError(kErrorInvalidParameter, "Shape::SetContactOffset: must be finite and above the rest offset",
                    __FILE__, __LINE__);
        return;
    }
    m_ContactOffset = offset;
}

void Shape::SetMaterials(Material* const* materials, uint16_t count)
{
    if (count == 0 || materials == nullptr || materials[0] == nullptr)
        return;
    materials[0]->Acquire();
    if (m_Material != nullptr)
        m_Material->Drop();
    m_Material = materials[0];
}

// ---- RigidActor

RigidActor::RigidActor(Physics& physics, ActorType type, const Pose& pose) : m_Physics(&physics), m_Type(type), m_Pose(pose)
{
}

RigidActor::~RigidActor()
{
    for (Shape* shape : m_Shapes)
        delete shape;
}

void RigidActor::Release()
{
    if (m_Scene != nullptr)
        m_Scene->RemoveActor(*this, false);
    m_Physics->Record("release", this);
    delete this;
}

Pose RigidActor::GetGlobalPose() const
{
    return m_Pose;
}

void RigidActor::SetGlobalPose(const Pose& pose, bool autowake)
{
    m_Pose = pose;
    RecordPose(*m_Physics, "setGlobalPose", this, pose);
    m_Changes |= kChangePose;
    if (autowake && IsDynamic() && m_Scene != nullptr && (m_RigidBodyFlags & kRigidBodyKinematic) == 0)
        WakeUp();
}

Shape* RigidActor::CreateShape(const Geometry& geometry, Material& material, uint8_t flags)
{
    if (!geometry.IsValid())
    {
        ReportError(kErrorInvalidParameter, "RigidActor::CreateShape: invalid geometry", __FILE__, __LINE__);
        return nullptr;
    }
    Shape* shape = new Shape();
    shape->m_Actor = this;
    shape->m_Geometry = geometry;
    material.Acquire();
    shape->m_Material = &material;
    shape->m_Flags = flags;
    m_Shapes.push_back(shape);
    m_Physics->Record("createShape", shape, nullptr, 0, geometry.type);
    m_Changes |= kChangeShapes;
    return shape;
}

void RigidActor::DetachShape(Shape& shape, bool wakeOnLostTouch)
{
    std::vector<Shape*>::iterator found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
        return;
    m_Shapes.erase(found);
    m_Physics->Record("detachShape", &shape, nullptr, 0, wakeOnLostTouch);
    if (m_Scene != nullptr)
        m_Scene->ShapeRemoved(shape);
    delete &shape;
    m_Changes |= kChangeShapes;
}

uint32_t RigidActor::GetShapes(Shape** buffer, uint32_t capacity, uint32_t startIndex) const
{
    uint32_t count = 0;
    for (uint32_t i = startIndex; i < m_Shapes.size() && count < capacity; ++i)
        buffer[count++] = m_Shapes[i];
    return count;
}

Bounds3 RigidActor::GetWorldBounds(float inflation) const
{
    Bounds3 bounds;
    bounds.minimum = bounds.maximum = m_Pose.p;
    bool first = true;
    for (const Shape* shape : m_Shapes)
    {
        const Bounds3 b = GeometryWorldBounds(shape->GetGeometry(), Multiply(m_Pose, shape->GetLocalPose()), inflation);
        if (first)
            bounds = b;
        else
        {
            bounds.minimum = Vec3{std::min(bounds.minimum.x, b.minimum.x), std::min(bounds.minimum.y, b.minimum.y),
                                  std::min(bounds.minimum.z, b.minimum.z)};
            bounds.maximum = Vec3{std::max(bounds.maximum.x, b.maximum.x), std::max(bounds.maximum.y, b.maximum.y),
                                  std::max(bounds.maximum.z, b.maximum.z)};
        }
        first = false;
    }
    return bounds;
}

void RigidActor::SetActorFlag(ActorFlag flag, bool value)
{
    m_ActorFlags = value ? (m_ActorFlags | flag) : (m_ActorFlags & ~uint32_t(flag));
    m_Physics->Record("setActorFlag", this, nullptr, 0, int(flag) | (value ? 0x100 : 0));
    m_Changes |= kChangeFlags;
}

void RigidActor::SetRigidBodyFlag(RigidBodyFlag flag, bool value)
{
    if (!IsDynamic())
        return;
    m_RigidBodyFlags = value ? (m_RigidBodyFlags | flag) : (m_RigidBodyFlags & ~uint32_t(flag));
    if (flag == kRigidBodyKinematic && !value)
        m_HasKinematicTarget = false;
    m_Physics->Record("setRigidBodyFlag", this, nullptr, 0, int(flag) | (value ? 0x100 : 0));
    m_Changes |= kChangeFlags | kChangeMass;
}

void RigidActor::SetMass(float mass)
{
    if (!IsDynamic() || !(mass >= 0.0f) || !std::isfinite(mass))
        return;
    m_Mass = mass;
    m_Physics->Record("setMass", this, &mass, 1);
    m_Changes |= kChangeMass;
}

void RigidActor::SetMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (!IsDynamic() || !(inertia.x >= 0.0f && inertia.y >= 0.0f && inertia.z >= 0.0f))
        return;
    m_Inertia = inertia;
    RecordVector(*m_Physics, "setMassSpaceInertiaTensor", this, inertia);
    m_Changes |= kChangeMass;
}

void RigidActor::SetCMassLocalPose(const Pose& pose)
{
    if (!IsDynamic())
        return;
    m_CMassLocalPose = pose;
    RecordPose(*m_Physics, "setCMassLocalPose", this, pose);
    m_Changes |= kChangeMass | kChangeShapes;
}

void RigidActor::SetLinearDamping(float damping)
{
    if (!IsDynamic() || !(damping >= 0.0f))
        return;
    m_LinearDamping = damping;
    m_Physics->Record("setLinearDamping", this, &damping, 1);
    m_Changes |= kChangeDamping;
}

void RigidActor::SetAngularDamping(float damping)
{
    if (!IsDynamic() || !(damping >= 0.0f))
        return;
    m_AngularDamping = damping;
    m_Physics->Record("setAngularDamping", this, &damping, 1);
    m_Changes |= kChangeDamping;
}

Vec3 RigidActor::GetLinearVelocity() const
{
    return m_LinearVelocity;
}

Vec3 RigidActor::GetAngularVelocity() const
{
    return m_AngularVelocity;
}

void RigidActor::SetLinearVelocity(const Vec3& velocity, bool autowake)
{
    if (!IsDynamic())
        return;
    m_LinearVelocity = velocity;
    RecordVector(*m_Physics, "setLinearVelocity", this, velocity, autowake);
    m_Changes |= kChangeVelocity;
    if (autowake && m_Scene != nullptr && (m_RigidBodyFlags & kRigidBodyKinematic) == 0)
        WakeUp();
}

void RigidActor::SetAngularVelocity(const Vec3& velocity, bool autowake)
{
    if (!IsDynamic())
        return;
    m_AngularVelocity = velocity;
    RecordVector(*m_Physics, "setAngularVelocity", this, velocity, autowake);
    m_Changes |= kChangeVelocity;
    if (autowake && m_Scene != nullptr && (m_RigidBodyFlags & kRigidBodyKinematic) == 0)
        WakeUp();
}

void RigidActor::AddForce(const Vec3& force, ForceMode mode, bool autowake)
{
    if (!IsDynamic() || (m_RigidBodyFlags & kRigidBodyKinematic) != 0 || m_Scene == nullptr)
        return;
    RecordVector(*m_Physics, "addForce", this, force, mode);
    const float inverseMass = m_Mass > 0.0f ? 1.0f / m_Mass : 0.0f;
    switch (mode)
    {
    case kForce:
        m_Force = Vec3{m_Force.x + force.x, m_Force.y + force.y, m_Force.z + force.z};
        m_Changes |= kChangeForce;
        break;
    case kAcceleration:
        m_Force = Vec3{m_Force.x + force.x * m_Mass, m_Force.y + force.y * m_Mass, m_Force.z + force.z * m_Mass};
        m_Changes |= kChangeForce;
        break;
    case kImpulse:
        m_LinearVelocity = Vec3{m_LinearVelocity.x + force.x * inverseMass, m_LinearVelocity.y + force.y * inverseMass,
                                m_LinearVelocity.z + force.z * inverseMass};
        m_Changes |= kChangeVelocity;
        break;
    case kVelocityChange:
        m_LinearVelocity =
            Vec3{m_LinearVelocity.x + force.x, m_LinearVelocity.y + force.y, m_LinearVelocity.z + force.z};
        m_Changes |= kChangeVelocity;
        break;
    }
    if (autowake)
        WakeUp();
}

void RigidActor::SetKinematicTarget(const Pose& target)
{
    if (!IsDynamic() || (m_RigidBodyFlags & kRigidBodyKinematic) == 0 || m_Scene == nullptr)
    {
        ReportError(kErrorInvalidOperation, "RigidActor::SetKinematicTarget: the actor is not kinematic in a scene",
                    __FILE__, __LINE__);
        return;
    }
    m_KinematicTarget = target;
    m_HasKinematicTarget = true;
    RecordPose(*m_Physics, "setKinematicTarget", this, target);
}

bool RigidActor::GetKinematicTarget(Pose& target) const
{
    if (!m_HasKinematicTarget)
        return false;
    target = m_KinematicTarget;
    return true;
}

bool RigidActor::IsSleeping() const
{
    return IsDynamic() && m_Sleeping;
}

void RigidActor::WakeUp()
{
    if (!IsDynamic())
        return;
    m_Physics->Record("wakeUp", this);
    if (m_Sleeping)
    {
        m_Sleeping = false;
        m_Changes |= kChangeSleep;
    }
}

void RigidActor::PutToSleep()
{
    if (!IsDynamic())
        return;
    m_Physics->Record("putToSleep", this);
    m_Sleeping = true;
    m_LinearVelocity = m_AngularVelocity = Vec3{};
    m_Changes |= kChangeSleep | kChangeVelocity;
}

void RigidActor::SetSleepThreshold(float threshold)
{
    if (!IsDynamic() || !(threshold >= 0.0f))
        return;
    m_SleepThreshold = threshold;
    m_Physics->Record("setSleepThreshold", this, &threshold, 1);
    m_Changes |= kChangeSleep;
}

void RigidActor::SetSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations)
{
    if (!IsDynamic())
        return;
    m_PositionIterations = std::clamp(positionIterations, 1u, 255u);
    m_VelocityIterations = std::clamp(velocityIterations, 1u, 255u);
    m_Physics->Record("setSolverIterationCounts", this, nullptr, 0, int(m_PositionIterations));
}

void RigidActor::GetSolverIterationCounts(uint32_t& positionIterations, uint32_t& velocityIterations) const
{
    positionIterations = m_PositionIterations;
    velocityIterations = m_VelocityIterations;
}

bool RigidActor::SetMassAndUpdateInertia(float mass, bool includeNonSimShapes)
{
    if (!IsDynamic())
        return false;
    m_Physics->Record("setMassAndUpdateInertia", this, &mass, 1, includeNonSimShapes);
    struct Part
    {
        float volume;
        Vec3 centre;
        Vec3 inertia;
    };
    std::vector<Part> parts;
    float total = 0.0f;
    for (const Shape* shape : m_Shapes)
    {
        const bool counts = (shape->GetFlags() & kShapeSimulation) != 0 ||
                            (includeNonSimShapes && (shape->GetFlags() & kShapeSceneQuery) != 0);
        if (!counts)
            continue;
        Part part;
        Vec3 local;
        part.volume = VolumeAndInertia(shape->GetGeometry(), local);
        part.centre = shape->GetLocalPose().p;
        // The diagonal of the shape's inertia turned into the actor's axes.
        const Quat& q = shape->GetLocalPose().q;
        const Vec3 axes[3] = {Rotate(q, Vec3{1, 0, 0}), Rotate(q, Vec3{0, 1, 0}), Rotate(q, Vec3{0, 0, 1})};
        const float li[3] = {local.x, local.y, local.z};
        float d[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
        {
            const float c[3] = {axes[k].x, axes[k].y, axes[k].z};
            for (int a = 0; a < 3; ++a)
                d[a] += li[k] * c[a] * c[a];
        }
        part.inertia = Vec3{d[0], d[1], d[2]};
        total += part.volume;
        parts.push_back(part);
    }
    m_Mass = mass;
    m_Changes |= kChangeMass | kChangeShapes;
    if (!(total > 0.0f))
    {
        m_Inertia = Vec3{1.0f, 1.0f, 1.0f};
        m_CMassLocalPose = Pose{};
        return false;
    }
    Vec3 centre;
    for (const Part& part : parts)
    {
        const float share = part.volume / total;
        centre = Vec3{centre.x + part.centre.x * share, centre.y + part.centre.y * share, centre.z + part.centre.z * share};
    }
    Vec3 inertia;
    for (const Part& part : parts)
    {
        const float m = mass * part.volume / total;
        const Vec3 d{part.centre.x - centre.x, part.centre.y - centre.y, part.centre.z - centre.z};
        inertia.x += m * (part.inertia.x + d.y * d.y + d.z * d.z);
        inertia.y += m * (part.inertia.y + d.x * d.x + d.z * d.z);
        inertia.z += m * (part.inertia.z + d.x * d.x + d.y * d.y);
    }
    m_Inertia = inertia;
    m_CMassLocalPose = Pose{Quat{}, centre};
    return true;
}
} // namespace Physics3D
