#pragma once
// The 3D physics manager: the stored settings and layer collision matrix, the one scene
// and its simulation events, the fixed step with its write-back, interpolation between
// steps, and the report delivery to components after each step.
#include <map>
#include <utility>
#include <vector>
#include "Platform/Physics3D/Physics3DCallbacks.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics/ContactReport.h"
#include "Runtime/Physics/InterpolationRecord.h"
#include "Runtime/Physics/PhysicMaterialReference.h"
#include "Runtime/Core/Modules/RaycastHit.h"

namespace Physics3D
{
class Physics;
class Scene;
class Shape;
class Cooking;
} // namespace Physics3D

class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
struct Ray;

class PhysicsManager : public GlobalGameManager, public Physics3D::SimulationEventCallback
{
    REGISTER_DERIVED_CLASS(PhysicsManager, GlobalGameManager)
public:
    enum
    {
        kStoredMetaFlags = 0x800,
        kLayerCount = 32,
        kDepthListCount = 64,
        kMaxRaycastTouches = 128,
    };

    explicit PhysicsManager(MemoryLabel label);
    ~PhysicsManager() override;

    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void CleanupBeforeDelete() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Frame-loop hooks.
    static void FixedUpdateHook();
    static void ResetInterpolatedBodiesHook();
    static void InterpolateHook();
    static void ClothUpdateHook();
    static void TimeStoppedHook();
    static void RecreateSceneIfEmpty();

    void FixedUpdate();
    void ResetInterpolatedBodies();
    void Interpolate();
    // The cloth step: the skinning pass of the renderers that feed a cloth (renderers receives
    // them), the cloth scene's step, then the renderers' outputs and boxes finished.
    void UpdateCloth(dynamic_array<SkinnedMeshRenderer*>& renderers);
    void FinishClothUpdate(const dynamic_array<SkinnedMeshRenderer*>& renderers);

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    void SetDefaultContactOffset(float value);
    float GetSleepThreshold() const { return m_SleepThreshold; }
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }
    float GetBounceThreshold() const { return m_BounceThreshold; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    double GetSimulatedTime() const { return m_SimulatedTime; }

    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Symmetric; layers outside 0..31 change nothing and log.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    const PhysicMaterialReference& GetDefaultMaterial() const { return m_DefaultMaterial; }
    // Stores the reference and writes its material (or the fallback values) into the kit's
    // first material.
    void SetDefaultMaterial(const PhysicMaterialReference& material);
    uint32_t GetLayerCollisionMask(int layer) const { return layer >= 0 && layer < 32 ? m_LayerCollisionMatrix[layer] : 0; }
    static bool IsPairIgnored(const Collider* a, const Collider* b);

    void AddBodyByDepth(int depth, Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddInterpolation(InterpolationRecord& record);
    void RemoveInterpolation(InterpolationRecord& record);
    void AddPendingColliderError(Collider& collider, const char* message);
    void RemovePendingColliderError(Collider& collider);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }

    // Closest hit; the hit's collider is the native one.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask);
    // Every hit along the ray, in the kit's order; the buffer is shared by all calls.
    const std::vector<RaycastHit>& RaycastAll(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                              uint32_t layerMask);

    // Trigger pairs (the report delivery's bookkeeping).
    void PromoteTriggerPairsOfCollider(Collider& collider);
    void PromoteTriggerPairsOfBody(Rigidbody& body);
    void RemoveTriggerPairsOfCollider(Collider& collider);
    void RemoveTriggerPairsOfBody(Rigidbody& body);
    size_t GetTriggerStayPairCount() const { return m_TriggerStayPairs.size(); }
    size_t GetTriggerQuietPairCount() const { return m_TriggerQuietPairs.size(); }

    // Simulation events, inside the scene's fetch.
    void OnConstraintBreak(const Physics3D::BrokenConstraint* constraints, uint32_t count) override;
    void OnWake(Physics3D::RigidActor** actors, uint32_t count) override;
    void OnSleep(Physics3D::RigidActor** actors, uint32_t count) override;
    void OnContact(const Physics3D::ContactPairHeader& header, const Physics3D::ContactPair* pairs,
                   uint32_t count) override;
    void OnTrigger(const Physics3D::TriggerPair* pairs, uint32_t count) override;

    void DeliverPhysicsReports();
    // The contact reports captured since the last delivery.
    size_t GetPendingContactReportCount() const { return m_ContactReportCount; }
    const ContactReport& GetPendingContactReport(size_t index) const { return m_ContactReports[index]; }

private:
    struct TriggerRecord
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
    };
    struct TriggerPairValue
    {
        uint8_t isNew;
        Collider* trigger;
        Collider* other;
    };
    typedef std::pair<Physics3D::Shape*, Physics3D::Shape*> ShapeKey;
    struct PendingError
    {
        Collider* collider;
        const char* message;
    };

    // The checks a read makes of what it read (while the kit is loaded).
    void ReadStoredSettings(float sleepThreshold, float contactOffset);
    void ApplyDefaultMaterial();
    void ApplySceneSettings();
    void SetColliderTransformMessages(bool enabled);
    void ReportPendingColliderErrors();
    void SendTriggerMessage(Collider& first, Collider& second, int message);

    Vector3f m_Gravity;
    PhysicMaterialReference m_DefaultMaterial;
    float m_BounceThreshold;
    float m_SleepThreshold;
    float m_DefaultContactOffset;
    int m_SolverIterationCount;
    bool m_RaycastsHitTriggers;
    bool m_EnableAdaptiveForce;
    std::vector<uint32_t> m_LayerCollisionMatrix;

    std::vector<ContactReport> m_ContactReports;
    size_t m_ContactReportCount = 0;
    std::vector<TriggerRecord> m_TriggerReports;
    std::vector<InstanceID> m_BrokenJoints;
    std::vector<float> m_BrokenJointForces;
    std::map<ShapeKey, TriggerPairValue> m_TriggerStayPairs;
    std::map<ShapeKey, TriggerPairValue> m_TriggerQuietPairs;
    std::vector<Rigidbody*> m_BodiesByDepth[kDepthListCount];
    std::vector<InterpolationRecord*> m_Interpolated;
    std::vector<int> m_ColliderClasses;
    bool m_TransformMessagesEnabled = true;
    std::vector<PendingError> m_PendingColliderErrors;
    double m_SimulatedTime = 0.0;
    std::vector<RaycastHit> m_RaycastAllHits;
    bool m_HasRigidbodyClass = false;
};

// Manager 9; null when the manager is not loaded.
PhysicsManager* GetPhysicsManagerPtr();
PhysicsManager& GetPhysicsManager();

// The simulation filter shader of the scene (word0: layer and notification bits, word1:
// the collider's instance ID, as a pointer does not fit the word; word2: flags, word3: 0).
uint32_t PhysicsFilterShader(uint32_t attributes0, const Physics3D::FilterData& data0, uint32_t attributes1,
                             const Physics3D::FilterData& data1, uint32_t& pairFlags);

// The collider a filter word1 names, or null.
Collider* ColliderOfFilterWord(uint32_t word1);

template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity", kStoredMetaFlags);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kStoredMetaFlags);
    transfer.Transfer(m_BounceThreshold, "m_BounceThreshold", kStoredMetaFlags);
    float sleepThreshold = m_SleepThreshold;
    transfer.Transfer(sleepThreshold, "m_SleepThreshold");
    float contactOffset = m_DefaultContactOffset;
    transfer.Transfer(contactOffset, "m_DefaultContactOffset");
    transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_EnableAdaptiveForce, "m_EnableAdaptiveForce");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if (transfer.IsReading())
        ReadStoredSettings(sleepThreshold, contactOffset);
}
