#pragma once
// Particles bounce off up to six planes given by transforms, or off the scene's colliders
// found by casting each particle's last movement through the physics raycast service. World
// rays can be rationed by a per-frame budget, with the planes found kept in a cache keyed by
// space cell and direction for the particles not cast this step.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Serialize/BitFieldTransfer.h"

class IRaycast;
class ParticleArrays;
class ParticleCollisionEvents;
class Transform;
struct ParticleMainSettings;
struct ParticleRunState;

// A plane: a point p lies on it when Dot(normal, p) + distance = 0.
struct ParticlePlane
{
    Vector3f normal;
    float distance;
};

// One particle's plane of contact for this step.
struct CollisionRecord
{
    Vector3f normal;
    // The largest float: no plane of contact.
    float distance;
    bool exact;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};

struct CollisionResults
{
    uint32_t rayCount = 0;
    uint32_t cachedCount = 0;
    uint32_t planeHitCount = 0;
    dynamic_array<CollisionRecord> records;
};

// Planes found by earlier rays, keyed by the world cell a ray started in and its main direction.
class PlaneCache
{
public:
    struct Entry
    {
        ParticlePlane plane;
        int32_t colliderInstanceID;
        int32_t bodyInstanceID;
    };

    static uint64_t Key(float voxelSize, const Vector3f& start, const Vector3f& movement);
    // The class of a movement's dominant axis and sign: +x 0, -x 1, +y 2, -y 3, +z 4, -z 5.
    static int DirectionClass(const Vector3f& movement);
    const Entry* Find(float voxelSize, const Vector3f& start, const Vector3f& movement) const;
    // Replaces what the key held.
    void Insert(float voxelSize, const Vector3f& start, const Vector3f& movement, const Entry& entry);
    void Clear();
    size_t Size() const { return m_Table.Size(); }

private:
    DenseIntHashTable<Entry, int64_t> m_Table;
};

class CollisionModule : public ParticleSystemModule
{
public:
    enum Type
    {
        kPlanes = 0,
        kWorld = 1,
    };
    enum
    {
        kMaxPlanes = 6,
    };

    CollisionModule() : ParticleSystemModule(false) {}

    void CheckConsistency();
    // Main thread, before the update: the resolving plane transforms in simulation space.
    void PrepareCollisionPlanes(const ParticleMainSettings& settings, const ParticleRunState& state);
    void FreeCollisionPlanes() { m_Planes.clear(); }
    const dynamic_array<ParticlePlane>& GetCollisionPlanes() const { return m_Planes; }
    // After the step moved the particles from..count-1. events is null while messages are off.
    // killParticle removes particle i; collided (may be null) runs for every collision.
    void Update(const ParticleMainSettings& settings, ParticleRunState& state, ParticleArrays& particles,
                ParticleCollisionEvents* events, size_t from, float dt, void (*killParticle)(void*, size_t),
                void (*collided)(void*, size_t), void* owner);
    // The voxel size the plane cache uses: 0 or less (or NaN) would divide by zero.
    float GetEffectiveVoxelSize() const;
    const PlaneCache& GetPlaneCache() const { return m_PlaneCache; }

    int32_t type = kPlanes;
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitField collidesWith = BitField(0xFFFFFFFFu);
    int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    PPtr<Transform> planes[kMaxPlanes];

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        static const char* const names[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], names[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
        transfer.Align();
    }

    struct StepParams
    {
        float oneMinusBounce;
        float energyLoss;
        float minKillSpeedSq;
        float radius;
        float oneMinusDampen;
        PlaneCache* cache;
        IRaycast* raycast;
        int32_t budget;
        size_t windowStart;
        float voxelSize;
        // Removes particle i (death sub-emitters, swap with the last).
        void (*killParticle)(void* owner, size_t i);
        // Runs the collision sub-emitters for particle i.
        void (*collided)(void* owner, size_t i);
        void* owner;
    };

    void DetectPlaneCollisions(CollisionResults& results,
                               const ParticleArrays& particles, const StepParams& params, size_t from) const;
    void DetectWorldCollisions(CollisionResults& results, const ParticleMainSettings& settings,
                               const ParticleRunState& state, const ParticleArrays& particles,
                               const StepParams& params, size_t from, float dt);
    static size_t LookUpCachedPlanes(CollisionResults& results, const ParticleMainSettings& settings,
                                     const ParticleRunState& state, const ParticleArrays& particles,
                                     const StepParams& params, size_t begin, size_t end, float dt);
    void RespondToCollisions(const ParticleMainSettings& settings, const ParticleRunState& state,
                             ParticleArrays& particles, ParticleCollisionEvents* events, const StepParams& params,
                             CollisionResults& results, size_t from, float dt);

private:
    PlaneCache m_PlaneCache;
    dynamic_array<ParticlePlane> m_Planes = dynamic_array<ParticlePlane>(kMemParticles);
};
