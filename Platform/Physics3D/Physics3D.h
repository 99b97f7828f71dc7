#pragma once
// The 3D physics layer: foundation, physics, scene, actors, shapes, materials and meshes.
// Objects keep their own state, so every getter answers what was set; the Bullet back end
// mirrors that state into Bullet objects and simulates, the recording back end records
// the calls and delivers scripted events and hits instead.
#include <cstdint>
#include <vector>
#include "Platform/Physics3D/Physics3DCallbacks.h"
#include "Platform/Physics3D/Physics3DGeometry.h"
#include "Platform/Physics3D/Physics3DTypes.h"

class btBvhTriangleMeshShape;

namespace Physics3D
{
class Scene;
class Physics;
struct BulletScene;
struct BulletBody;
struct BulletShape;
struct BulletMesh;
struct Recording;

enum Backend : int
{
    kBackendBullet = 0,
    kBackendRecording = 1,
};

// Process-wide settings, read when a foundation or physics object is made.
void SetBackend(Backend backend);
Backend GetBackend();
// True: CreateFoundation fails (answers null), as a missing kit would.
void SetFoundationFails(bool fails);
bool GetFoundationFails();

class Foundation
{
public:
    AllocatorCallback& GetAllocator() const { return *m_Allocator; }
    ErrorCallback& GetErrorCallback() const { return *m_ErrorCallback; }
    void Release();

private:
    friend Foundation* CreateFoundation(uint32_t, AllocatorCallback&, ErrorCallback&);
    Foundation(AllocatorCallback& allocator, ErrorCallback& errors) : m_Allocator(&allocator), m_ErrorCallback(&errors) {}
    AllocatorCallback* m_Allocator;
    ErrorCallback* m_ErrorCallback;
};

// Null for another version word, when a foundation exists already, or by the setting.
Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errors);
Foundation* GetFoundation();
// Reports through the foundation's error callback (nothing without a foundation).
void ReportError(int code, const char* message, const char* file, int line);

class Material
{
public:
    void SetStaticFriction(float value) { m_StaticFriction = value; }
    void SetDynamicFriction(float value) { m_DynamicFriction = value; }
    void SetRestitution(float value) { m_Restitution = value; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    void SetFrictionCombineMode(CombineMode mode) { m_FrictionCombine = mode; }
    void SetRestitutionCombineMode(CombineMode mode) { m_RestitutionCombine = mode; }
    float GetStaticFriction() const { return m_StaticFriction; }
    float GetDynamicFriction() const { return m_DynamicFriction; }
    float GetRestitution() const { return m_Restitution; }
    uint32_t GetFlags() const { return m_Flags; }
    CombineMode GetFrictionCombineMode() const { return m_FrictionCombine; }
    CombineMode GetRestitutionCombineMode() const { return m_RestitutionCombine; }
    // Gives up the creator's hold: the material leaves the physics object's list and is
    // freed once no shape uses it any more.
    void Release();

private:
    friend class Physics;
    friend class Shape;
    friend class RigidActor;
    explicit Material(Physics& physics) : m_Physics(&physics) {}
    void Acquire() { ++m_Holds; }
    void Drop();
    Physics* m_Physics;
    // The creator's hold and one for each shape that uses it.
    uint32_t m_Holds = 1;
    float m_StaticFriction = 0.5f, m_DynamicFriction = 0.5f, m_Restitution = 0.0f;
    uint32_t m_Flags = 0;
    CombineMode m_FrictionCombine = kCombineAverage, m_RestitutionCombine = kCombineAverage;
};

// A cooked triangle mesh: vertices, 16-bit triangles and the source triangle of each.
class TriangleMesh
{
public:
    uint32_t GetVertexCount() const { return uint32_t(m_Vertices.size()); }
    uint32_t GetTriangleCount() const { return uint32_t(m_Indices.size() / 3); }
    const Vec3* GetVertices() const { return m_Vertices.data(); }
    const uint16_t* GetTriangles() const { return m_Indices.data(); }
    // Source triangle index of each cooked triangle.
    const uint32_t* GetTrianglesRemap() const { return m_Remap.data(); }
    Bounds3 GetLocalBounds() const;
    void Release();

private:
    friend class Physics;
    friend struct MeshAccess;
    friend btBvhTriangleMeshShape* GetBulletMeshShape(TriangleMesh& mesh);
    TriangleMesh() = default;
    ~TriangleMesh();
    std::vector<Vec3> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::vector<uint32_t> m_Remap;
    BulletMesh* m_Bullet = nullptr;
};

class ConvexMesh
{
public:
    uint32_t GetVertexCount() const { return uint32_t(m_Vertices.size()); }
    const Vec3* GetVertices() const { return m_Vertices.data(); }
    Bounds3 GetLocalBounds() const;
    void Release();

private:
    friend class Physics;
    friend struct MeshAccess;
    ConvexMesh() = default;
    std::vector<Vec3> m_Vertices;
};

class Shape
{
public:
    const Geometry& GetGeometry() const { return m_Geometry; }
    GeometryType GetGeometryType() const { return m_Geometry.type; }
    // False (geometry unchanged) when the geometry is invalid or of another type.
    bool SetGeometry(const Geometry& geometry);
    Pose GetLocalPose() const { return m_LocalPose; }
    void SetLocalPose(const Pose& pose);
    uint8_t GetFlags() const { return m_Flags; }
    void SetFlags(uint8_t flags);
    void SetFlag(ShapeFlag flag, bool value);
    FilterData GetSimulationFilterData() const { return m_SimulationFilter; }
    void SetSimulationFilterData(const FilterData& data);
    FilterData GetQueryFilterData() const { return m_QueryFilter; }
    void SetQueryFilterData(const FilterData& data) { m_QueryFilter = data; }
    float GetContactOffset() const { return m_ContactOffset; }
    void SetContactOffset(float offset);
    float GetRestOffset() const { return m_RestOffset; }
    void SetRestOffset(float offset) { m_RestOffset = offset; }
    Material* GetMaterial() const { return m_Material; }
    void SetMaterials(Material* const* materials, uint16_t count);
    RigidActor* GetActor() const { return m_Actor; }
    void* userData = nullptr;

private:
    friend class RigidActor;
    friend struct BulletAccess;
    Shape() = default;
    ~Shape();
    RigidActor* m_Actor = nullptr;
    Geometry m_Geometry;
    Pose m_LocalPose;
    uint8_t m_Flags = kShapeSimulation | kShapeSceneQuery | kShapeVisualization;
    FilterData m_SimulationFilter;
    FilterData m_QueryFilter;
    float m_ContactOffset = 0.02f;
    float m_RestOffset = 0.0f;
    Material* m_Material = nullptr;
    BulletShape* m_Bullet = nullptr;
};

// A static or dynamic rigid actor. The dynamic operations do nothing on a static actor.
class RigidActor
{
public:
    ActorType GetType() const { return m_Type; }
    bool IsDynamic() const { return m_Type == kActorRigidDynamic; }
    Scene* GetScene() const { return m_Scene; }
    Physics& GetPhysics() const { return *m_Physics; }

    Pose GetGlobalPose() const;
    void SetGlobalPose(const Pose& pose, bool autowake = true);

    // Null for an invalid geometry or without a material.
    Shape* CreateShape(const Geometry& geometry, Material& material, uint8_t flags);
    // Releases the shape.
    void DetachShape(Shape& shape, bool wakeOnLostTouch = true);
    uint32_t GetNbShapes() const { return uint32_t(m_Shapes.size()); }
    // Copies up to capacity shapes from startIndex; answers the number copied.
    uint32_t GetShapes(Shape** buffer, uint32_t capacity, uint32_t startIndex = 0) const;
    Bounds3 GetWorldBounds(float inflation = 1.01f) const;

    uint32_t GetActorFlags() const { return m_ActorFlags; }
    void SetActorFlag(ActorFlag flag, bool value);

    // Dynamic actors.
    uint32_t GetRigidBodyFlags() const { return m_RigidBodyFlags; }
    void SetRigidBodyFlag(RigidBodyFlag flag, bool value);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    Vec3 GetMassSpaceInertiaTensor() const { return m_Inertia; }
    // A zero component is infinite inertia about that axis.
    void SetMassSpaceInertiaTensor(const Vec3& inertia);
    Pose GetCMassLocalPose() const { return m_CMassLocalPose; }
    void SetCMassLocalPose(const Pose& pose);
    float GetLinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float damping);
    float GetAngularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float damping);
    Vec3 GetLinearVelocity() const;
    void SetLinearVelocity(const Vec3& velocity, bool autowake = true);
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity, bool autowake = true);
    void AddForce(const Vec3& force, ForceMode mode, bool autowake = true);
    // Kinematic actors: the pose reached at the end of the next step.
    void SetKinematicTarget(const Pose& target);
    bool GetKinematicTarget(Pose& target) const;
    bool IsSleeping() const;
    void WakeUp();
    void PutToSleep();
    float GetSleepThreshold() const { return m_SleepThreshold; }
    void SetSleepThreshold(float threshold);
    void SetSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations = 1);
    void GetSolverIterationCounts(uint32_t& positionIterations, uint32_t& velocityIterations) const;

    // Sets the mass, centre of mass and inertia from the simulation shapes (and the query
    // shapes when includeNonSimShapes), each shape of uniform density.
    bool SetMassAndUpdateInertia(float mass, bool includeNonSimShapes = false);

    void Release();
    void* userData = nullptr;

private:
    friend class Physics;
    friend class Scene;
    friend struct BulletAccess;
    RigidActor(Physics& physics, ActorType type, const Pose& pose);
    ~RigidActor();
    Physics* m_Physics;
    Scene* m_Scene = nullptr;
    ActorType m_Type;
    Pose m_Pose;
    std::vector<Shape*> m_Shapes;
    uint32_t m_ActorFlags = kActorVisualization;
    uint32_t m_RigidBodyFlags = 0;
    float m_Mass = 1.0f;
    Vec3 m_Inertia{1.0f, 1.0f, 1.0f};
    Pose m_CMassLocalPose;
    float m_LinearDamping = 0.0f, m_AngularDamping = 0.05f;
    Vec3 m_LinearVelocity, m_AngularVelocity;
    Vec3 m_Force, m_Torque;
    Pose m_KinematicTarget;
    bool m_HasKinematicTarget = false;
    bool m_Sleeping = false;
    float m_SleepThreshold = 0.005f;
    uint32_t m_PositionIterations = 4, m_VelocityIterations = 1;
    // What the Bullet mirror must take over before the next step or query (ActorChange).
    uint32_t m_Changes = ~0u;
    BulletBody* m_Bullet = nullptr;
};

struct SceneDesc
{
    TolerancesScale scale;
    Vec3 gravity;
    SimulationFilterShader filterShader = nullptr;
    CpuDispatcher* cpuDispatcher = nullptr;
    SimulationEventCallback* simulationEventCallback = nullptr;
    uint32_t flags = kSceneEnableCcd;
    int staticStructure = 1, dynamicStructure = 1;
    uint32_t dynamicTreeRebuildRateHint = 100;
    uint32_t solverBatchSize = 128;
    uint32_t nbContactDataBlocks = 0, maxNbContactDataBlocks = 65536;
    uint32_t contactReportStreamBufferSize = 8192;
    uint32_t ccdMaxPasses = 1;
    float wakeCounterResetValue = 0.4f;
    int frictionType = 0;
    float bounceThresholdVelocity = 2.0f;
    float frictionOffsetThreshold = 0.04f;
    float contactCorrelationDistance = 0.025f;
    float meshContactMargin = 0.01f;

    explicit SceneDesc(const TolerancesScale& tolerances);
    bool IsValid() const;
};

class Scene
{
public:
    Physics& GetPhysics() const { return *m_Physics; }
    const SceneDesc& GetDesc() const { return m_Desc; }
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const { return m_Desc.gravity; }
    void SetBounceThresholdVelocity(float velocity) { m_Desc.bounceThresholdVelocity = velocity; }
    float GetBounceThresholdVelocity() const { return m_Desc.bounceThresholdVelocity; }
    void SetSimulationEventCallback(SimulationEventCallback* callback) { m_Desc.simulationEventCallback = callback; }
    SimulationEventCallback* GetSimulationEventCallback() const { return m_Desc.simulationEventCallback; }

    void AddActor(RigidActor& actor);
    void RemoveActor(RigidActor& actor, bool wakeOnLostTouch = true);
    // Dynamic (kActorRigidDynamic) or static actors in the scene.
    uint32_t GetNbActors(ActorType type) const;

    // Starts one step: a task through the scene's dispatcher, completion after it (given
    // a completion task, the step holds one reference on it). False while a step runs.
    bool Simulate(float elapsedTime, LightTask* completionTask = nullptr, void* scratch = nullptr,
                  uint32_t scratchSize = 0, bool controlSimulation = true);
    // Delivers the step's events to the simulation-event callback on this thread. Not
    // blocking: false while the step still runs.
    bool FetchResults(bool block = true);
    bool IsSimulating() const;

    // The touches (and the nearest blocking hit) along the ray.
    bool Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, RaycastCallbackBase& hits,
                 uint32_t hitFlags, const QueryFilterData& filterData, QueryFilterCallback* filter) const;
    // Shapes whose bounds overlap the box.
    bool Overlap(const Geometry& box, const Pose& pose, OverlapCallbackBase& hits, const QueryFilterData& filterData,
                 QueryFilterCallback* filter) const;

    // Recording back end: events the next fetch delivers, hits the queries answer.
    struct ScriptedContact
    {
        ContactPairHeader header;
        ContactPair pair;
        std::vector<ContactPoint> points;
    };
    void ScriptContact(const ScriptedContact& contact);
    void ScriptTrigger(const TriggerPair& pair);
    void ScriptBrokenConstraint(void* externalReference);

    void Release();

    // The step state, defined by the layer's sources.
    struct Pending;

private:
    friend class Physics;
    friend struct BulletAccess;
    friend class RigidActor;
    friend class StepTask;
    Scene(Physics& physics, const SceneDesc& desc);
    ~Scene();
    void Step(float elapsedTime);
    // A shape left its actor or its actor left the scene: its touching pairs end with it.
    void ShapeRemoved(Shape& shape);
    // Visits each scene-query shape the pre-filter lets through; a visit answering false ends the walk.
    template <typename Visit>
    void ForEachQueryShape(const QueryFilterData& filterData, QueryFilterCallback* filter, QueryHitType defaultType,
                           Visit visit) const;

    Physics* m_Physics;
    SceneDesc m_Desc;
    std::vector<RigidActor*> m_Actors;
    BulletScene* m_Bullet = nullptr;
    Pending* m_Pending;
};

// A call of the recording back end: the operation, its object and its values.
struct RecordedCall
{
    const char* name;
    const void* object;
    float values[7];
    int integer;
};

class Physics
{
public:
    Backend GetBackend() const { return m_Backend; }
    const TolerancesScale& GetTolerancesScale() const { return m_Scale; }
    Scene* CreateScene(const SceneDesc& desc);
    RigidActor* CreateRigidStatic(const Pose& pose);
    RigidActor* CreateRigidDynamic(const Pose& pose);
    Material* CreateMaterial(float staticFriction, float dynamicFriction, float restitution);
    // The stored forms of the cooking; null (with an error report) for bytes not in them.
    TriangleMesh* CreateTriangleMesh(InputStream& stream);
    ConvexMesh* CreateConvexMesh(InputStream& stream);
    uint32_t GetNbMaterials() const { return uint32_t(m_Materials.size()); }
    Material* GetMaterial(uint32_t index) const { return index < m_Materials.size() ? m_Materials[index] : nullptr; }
    void Release();

    // Recording back end: the calls made so far (empty with Bullet).
    const std::vector<RecordedCall>& GetRecordedCalls() const;
    void ClearRecordedCalls();
    void Record(const char* name, const void* object, const float* values = nullptr, int valueCount = 0,
                int integer = 0);

private:
    friend Physics* CreatePhysics(uint32_t, Foundation&, const TolerancesScale&);
    friend class Material;
    Physics(Backend backend, const TolerancesScale& scale);
    ~Physics();
    Backend m_Backend;
    TolerancesScale m_Scale;
    std::vector<Material*> m_Materials;
    Recording* m_Recording = nullptr;
};

// Null for another version word or without a foundation.
Physics* CreatePhysics(uint32_t version, Foundation& foundation, const TolerancesScale& scale);

// The extensions: always available once physics exists.
bool InitExtensions(Physics& physics);
void CloseExtensions();

// Parts this layer does not provide: cloth fabrics cannot be made, no character
// controller exists, vehicle updates run over the lists they are given.
void* CreateClothFabric(Physics& physics);
class ControllerManager
{
public:
    uint32_t GetNbControllers() const { return 0; }
    void Release();
};
ControllerManager* CreateControllerManager(Scene& scene);
bool InitVehicleSdk(Physics& physics);
void CloseVehicleSdk();

// Raycast against one geometry at a pose; the nearest hit within maxDistance.
bool RaycastGeometry(const Vec3& origin, const Vec3& unitDirection, float maxDistance, const Geometry& geometry,
                     const Pose& pose, RaycastHit& hit);
// The world bounds of a geometry at a pose, grown by inflation.
Bounds3 GeometryWorldBounds(const Geometry& geometry, const Pose& pose, float inflation = 1.01f);

// Pose helpers.
Pose Multiply(const Pose& a, const Pose& b);
Pose Inverse(const Pose& pose);
Vec3 Rotate(const Quat& q, const Vec3& v);
Vec3 Transform(const Pose& pose, const Vec3& point);
} // namespace Physics3D
