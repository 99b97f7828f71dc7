#pragma once
// Plain values the 3D physics layer passes in and out: vectors, poses, filter words and
// the flag numbers callers rely on.
#include <cstdint>

namespace Physics3D
{
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// A rigid transform: rotation, then translation.
struct Pose
{
    Quat q;
    Vec3 p;
};

struct Bounds3
{
    Vec3 minimum, maximum;
};

struct FilterData
{
    uint32_t word0 = 0, word1 = 0, word2 = 0, word3 = 0;
};

struct TolerancesScale
{
    float length = 1.0f;
    float mass = 1000.0f;
    float speed = 10.0f;
};

// The only version word this layer answers to.
constexpr uint32_t kVersion = 0x03030100;

enum ShapeFlag : uint8_t
{
    kShapeSimulation = 1,
    kShapeSceneQuery = 2,
    kShapeTrigger = 4,
    kShapeVisualization = 8,
};

enum PairFlag : uint32_t
{
    kPairSolveContact = 1,
    kPairNotifyTouchFound = 4,
    kPairNotifyTouchPersists = 8,
    kPairNotifyTouchLost = 16,
    kPairNotifyContactPoints = 0x200,
    kPairDetectDiscreteContact = 0x400,
    kPairDetectContinuousContact = 0x800,
};

enum FilterFlag : uint32_t
{
    kFilterKeep = 0,
    kFilterKill = 1,
    kFilterSuppress = 2,
};

// Attributes the filter shader sees of each object.
enum FilterObjectAttribute : uint32_t
{
    kAttributeRigidStatic = 0,
    kAttributeRigidDynamic = 1,
    kAttributeKinematic = 0x10,
    kAttributeTrigger = 0x20,
};

enum SceneFlag : uint32_t
{
    kSceneEnableCcd = 4,
    kSceneAdaptiveForce = 16,
};

enum RigidBodyFlag : uint32_t
{
    kRigidBodyKinematic = 1,
    kRigidBodyCcd = 4,
};

enum ActorFlag : uint32_t
{
    kActorVisualization = 1,
    kActorDisableGravity = 2,
};

enum ForceMode : int
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 3,
};

enum QueryHitType : int
{
    kHitNone = 0,
    kHitTouch = 1,
    kHitBlock = 2,
};

enum QueryFlag : uint32_t
{
    kQueryStatic = 1,
    kQueryDynamic = 2,
    kQueryPreFilter = 4,
    kQueryPostFilter = 8,
};

enum HitFlag : uint32_t
{
    kHitPosition = 1,
    kHitNormal = 2,
    kHitDistance = 4,
    kHitUV = 8,
};

// Material flag 1: friction off.
enum MaterialFlag : uint32_t
{
    kMaterialDisableFriction = 1,
};

enum CombineMode : int
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

// Error codes the error callback receives (bit values).
enum ErrorCode : int
{
    kErrorDebugInfo = 1,
    kErrorDebugWarning = 2,
    kErrorInvalidParameter = 4,
    kErrorInvalidOperation = 8,
    kErrorOutOfMemory = 16,
    kErrorInternal = 32,
    kErrorAbort = 64,
    kErrorPerfWarning = 128,
};

enum ActorType : int
{
    kActorRigidStatic = 0,
    kActorRigidDynamic = 1,
};
} // namespace Physics3D
