#pragma once
// The project-wide 2D physics settings: gravity, solver iterations and tuning values, the
// default material, the query rules for triggers, the contact-callback rule and the 2D
// layer collision matrix. One instance, in manager slot kPhysics2DSettings.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Vector2.h"

class PhysicsMaterial2D;

// The stored values with their defaults; the manager and the passes read these.
struct Physics2DSettingsValues
{
    Vector2f gravity = Vector2f(0.0f, -9.81f);
    int velocityIterations = 8;
    int positionIterations = 3;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8.0f;
    float maxTranslationSpeed = 100.0f;
    float maxRotationSpeed = 360.0f;
    float minPenetrationForPenalty = 0.01f;
    float baumgarteScale = 0.2f;
    float baumgarteTimeOfImpactScale = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2.0f;
    bool raycastsHitTriggers = true;
    bool raycastsStartInColliders = true;
    bool changeStopsCallbacks = false;
};

class Physics2DSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(Physics2DSettings, GlobalGameManager)
public:
    explicit Physics2DSettings(MemoryLabel label);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(AfterLoadMode mode) override;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Whether layers a and b collide; false for layers outside 0..31, without a message.
    bool LayersCollide(uint32_t layerA, uint32_t layerB) const;

    void ApplyTuning();
    void ApplyGravity();

    const Physics2DSettingsValues& GetValues() const { return m_Values; }
    // For code that changes values as a loaded file would; AfterLoad applies them.
    Physics2DSettingsValues& GetValuesForWriting() { return m_Values; }
    PhysicsMaterial2D* GetDefaultMaterial() const;
    void SetDefaultMaterial(const PhysicsMaterial2D* material);
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }

    static constexpr uint32_t kGravityMetaFlags = 0x200000;
    static constexpr uint32_t kMatrixMetaFlags = 1;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    Physics2DSettingsValues m_Values;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    std::vector<uint32_t> m_LayerCollisionMatrix;
};

// The settings in their manager slot, or null.
Physics2DSettings* GetPhysics2DSettingsPtr();
// The values of the settings, or the defaults when no settings are loaded.
const Physics2DSettingsValues& GetPhysics2DSettingsValues();

template <class TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    Physics2DSettingsValues& v = m_Values;
    transfer.Transfer(v.gravity, "m_Gravity", kGravityMetaFlags);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(v.velocityIterations, "m_VelocityIterations");
    transfer.Transfer(v.positionIterations, "m_PositionIterations");
    transfer.Transfer(v.velocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(v.maxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(v.maxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(v.maxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(v.maxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(v.minPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(v.baumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(v.baumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(v.timeToSleep, "m_TimeToSleep");
    transfer.Transfer(v.linearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(v.angularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(v.raycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(v.raycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(v.changeStopsCallbacks, "m_ChangeStopsCallbacks");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kMatrixMetaFlags);
}
