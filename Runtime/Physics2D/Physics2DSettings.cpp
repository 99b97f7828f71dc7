#include "Runtime/Physics2D/Physics2DSettings.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <box2d/box2d.h>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DTuning.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kLastLayer = 31;
// A step costs in proportion to the iteration counts: a stored count above this would let a
// crafted file stall every fixed step.
constexpr int kMaxSolverIterations = 64;

float ClampTuning(float value, float upper)
{
    if (!(value >= 0.0001f))
        return 0.0001f;
    return std::min(value, upper);
}

// Values Box2D takes only as compile-time constants: stored and read back, a changed one
// is named once.
void WarnUnreachableOnce(const char* name, float value, float defaultValue)
{
    if (value == defaultValue)
        return;
    std::string text = std::string("Physics2DSettings: ") + name +
                       " cannot be changed in this build of the 2D physics library; its default is used";
    LogMessageOnce(text.c_str(), kLogModeScriptingWarning);
}
} // namespace

Physics2DSettings::Physics2DSettings(MemoryLabel label) : GlobalGameManager(label), m_LayerCollisionMatrix(32, 0xFFFFFFFFu)
{
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Values = Physics2DSettingsValues();
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    ApplyTuning();
    m_LayerCollisionMatrix.assign(32, 0xFFFFFFFFu);
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    Physics2DSettingsValues& v = m_Values;
    v.velocityIterations = std::clamp(v.velocityIterations, 1, kMaxSolverIterations);
    v.positionIterations = std::clamp(v.positionIterations, 1, kMaxSolverIterations);
    float* const tuning[] = {&v.velocityThreshold, &v.maxLinearCorrection, &v.maxAngularCorrection,
                             &v.maxTranslationSpeed, &v.maxRotationSpeed, &v.baumgarteScale,
                             &v.baumgarteTimeOfImpactScale, &v.timeToSleep, &v.linearSleepTolerance,
                             &v.angularSleepTolerance};
    for (float* value : tuning)
        *value = ClampTuning(*value, 1e6f);
    v.minPenetrationForPenalty = ClampTuning(v.minPenetrationForPenalty, 1.0f);
    // The matrix always has a word per layer; missing words let everything collide.
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
}

void Physics2DSettings::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    ApplyGravity();
    ApplyTuning();
}

void Physics2DSettings::ApplyGravity()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    if (world == nullptr || world->GetWorld() == nullptr)
        return;
    b2World& b2 = *world->GetWorld();
    b2.SetGravity(b2Vec2(m_Values.gravity.x, m_Values.gravity.y));
    if (m_Values.gravity.x == 0.0f && m_Values.gravity.y == 0.0f)
        return;
    for (b2Body* body = b2.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
    }
}

void Physics2DSettings::ApplyTuning()
{
    const Physics2DSettingsValues& v = m_Values;
    Physics2DTuning& tuning = GetPhysics2DTuning();
    tuning.velocityThreshold = v.velocityThreshold;
    tuning.maxTranslationSpeed = v.maxTranslationSpeed;
    tuning.maxTranslationSpeedSquared = v.maxTranslationSpeed * v.maxTranslationSpeed;
    tuning.maxRotationSpeed = v.maxRotationSpeed * kDegreesToRadians;
    tuning.maxRotationSpeedSquared = tuning.maxRotationSpeed * tuning.maxRotationSpeed;
    tuning.timeToSleep = v.timeToSleep;
    tuning.linearSleepTolerance = v.linearSleepTolerance;
    tuning.angularSleepTolerance = v.angularSleepTolerance * kDegreesToRadians;
    const Physics2DSettingsValues defaults;
    tuning.engineSleepPass = v.timeToSleep != defaults.timeToSleep ||
                             v.linearSleepTolerance != defaults.linearSleepTolerance ||
                             v.angularSleepTolerance != defaults.angularSleepTolerance;
    WarnUnreachableOnce("m_MaxLinearCorrection", v.maxLinearCorrection, defaults.maxLinearCorrection);
    WarnUnreachableOnce("m_MaxAngularCorrection", v.maxAngularCorrection, defaults.maxAngularCorrection);
    WarnUnreachableOnce("m_MinPenetrationForPenalty", v.minPenetrationForPenalty, defaults.minPenetrationForPenalty);
    WarnUnreachableOnce("m_BaumgarteScale", v.baumgarteScale, defaults.baumgarteScale);
    WarnUnreachableOnce("m_BaumgarteTimeOfImpactScale", v.baumgarteTimeOfImpactScale,
                        defaults.baumgarteTimeOfImpactScale);
    if (Physics2DWorld* world = GetPhysics2DWorld())
        world->ApplyTuning();
}

void Physics2DSettings::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (layer1 < 0 || layer1 > kLastLayer || layer2 < 0 || layer2 > kLastLayer)
    {
        std::string text;
        FormatString(text, "Failed IgnoreLayerCollision : layer numbers must be between 0 and %d", kLastLayer);
        ErrorString(text.c_str());
        return;
    }
    m_LayerCollisionMatrix.resize(32, 0xFFFFFFFFu);
    if (ignore)
    {
        m_LayerCollisionMatrix[layer1] &= ~(1u << layer2);
        m_LayerCollisionMatrix[layer2] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[layer1] |= 1u << layer2;
        m_LayerCollisionMatrix[layer2] |= 1u << layer1;
    }
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 > kLastLayer || layer2 < 0 || layer2 > kLastLayer)
    {
        std::string text;
        FormatString(text, "Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLastLayer);
        ErrorString(text.c_str());
        return false;
    }
    return !LayersCollide(uint32_t(layer1), uint32_t(layer2));
}

bool Physics2DSettings::LayersCollide(uint32_t layerA, uint32_t layerB) const
{
    if (layerA > uint32_t(kLastLayer) || layerB > uint32_t(kLastLayer) || layerA >= m_LayerCollisionMatrix.size())
        return false;
    return (m_LayerCollisionMatrix[layerA] >> layerB) & 1u;
}

PhysicsMaterial2D* Physics2DSettings::GetDefaultMaterial() const
{
    return m_DefaultMaterial.Get();
}

void Physics2DSettings::SetDefaultMaterial(const PhysicsMaterial2D* material)
{
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>(material);
}

Physics2DSettings* GetPhysics2DSettingsPtr()
{
    Object* manager = OptionalManagerByIndex(kPhysics2DSettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(Physics2DSettings)))
        return nullptr;
    return static_cast<Physics2DSettings*>(manager);
}

const Physics2DSettingsValues& GetPhysics2DSettingsValues()
{
    static const Physics2DSettingsValues kDefaults;
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    return settings != nullptr ? settings->GetValues() : kDefaults;
}

Physics2DTuning& GetPhysics2DTuning()
{
    static Physics2DTuning tuning;
    return tuning;
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Physics2DSettings, &Physics2DModule::Initialize, nullptr,
                                          &Physics2DModule::Shutdown)
