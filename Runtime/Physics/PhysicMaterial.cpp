#include "Runtime/Physics/PhysicMaterial.h"
#include <algorithm>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(PhysicMaterial)

namespace
{
constexpr float kDefaultFriction = 0.6f;
constexpr float kMaxFriction = 100000.0f;

// A NaN is no usable coefficient: it counts as the lower bound.
float Clamp(float value, float upper)
{
    if (!(value >= 0.0f))
        return 0.0f;
    return std::min(value, upper);
}

int ClampMode(int mode)
{
    return mode >= PhysicMaterial::kCombineAverage && mode <= PhysicMaterial::kCombineMaximum
               ? mode
               : int(PhysicMaterial::kCombineAverage);
}

template <typename Visit> void ForEachPhysicMaterial(Visit visit)
{
    dynamic_array<Object*> materials(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(PhysicMaterial), &materials, false);
    for (Object* object : materials)
        visit(*static_cast<PhysicMaterial*>(object));
}
} // namespace

PhysicMaterial::PhysicMaterial(MemoryLabel label)
    : NamedObject(label), m_DynamicFriction(kDefaultFriction), m_StaticFriction(kDefaultFriction), m_Bounciness(0.0f),
      m_FrictionCombine(kCombineAverage), m_BounceCombine(kCombineAverage)
{
}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseKitMaterial();
}

void PhysicMaterial::CleanupBeforeDelete()
{
    ReleaseKitMaterial();
    Super::CleanupBeforeDelete();
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    m_DynamicFriction = m_StaticFriction = kDefaultFriction;
    m_Bounciness = 0.0f;
    m_FrictionCombine = m_BounceCombine = kCombineAverage;
    UpdateKitMaterial();
}

void PhysicMaterial::CheckConsistency()
{
    Super::CheckConsistency();
    m_DynamicFriction = Clamp(m_DynamicFriction, kMaxFriction);
    m_StaticFriction = Clamp(m_StaticFriction, kMaxFriction);
    m_Bounciness = Clamp(m_Bounciness, 1.0f);
    m_FrictionCombine = ClampMode(m_FrictionCombine);
    m_BounceCombine = ClampMode(m_BounceCombine);
}

void PhysicMaterial::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    Physics3D::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr)
        return;
    if (m_KitMaterial == nullptr)
        m_KitMaterial = physics->CreateMaterial(m_StaticFriction, m_DynamicFriction, m_Bounciness);
    UpdateKitMaterial();
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    m_DynamicFriction = Clamp(value, kMaxFriction);
    UpdateKitMaterial();
}

void PhysicMaterial::SetStaticFriction(float value)
{
    m_StaticFriction = Clamp(value, kMaxFriction);
    UpdateKitMaterial();
}

void PhysicMaterial::SetBounciness(float value)
{
    m_Bounciness = Clamp(value, 1.0f);
    UpdateKitMaterial();
}

void PhysicMaterial::SetFrictionCombine(int mode)
{
    m_FrictionCombine = ClampMode(mode);
    UpdateKitMaterial();
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    m_BounceCombine = ClampMode(mode);
    UpdateKitMaterial();
}

void PhysicMaterial::CopyToKitMaterial(Physics3D::Material& material) const
{
    material.SetDynamicFriction(m_DynamicFriction);
    material.SetStaticFriction(m_StaticFriction);
    material.SetRestitution(m_Bounciness);
    material.SetFrictionCombineMode(Physics3D::CombineMode(m_FrictionCombine));
    material.SetRestitutionCombineMode(Physics3D::CombineMode(m_BounceCombine));
}

void PhysicMaterial::UpdateKitMaterial()
{
    if (m_KitMaterial != nullptr)
        CopyToKitMaterial(*m_KitMaterial);
}

void PhysicMaterial::ReleaseKitMaterial()
{
    // Shapes still on it keep it until they take another or go.
    if (m_KitMaterial != nullptr && GetPhysicsSDK() != nullptr)
        m_KitMaterial->Release();
    m_KitMaterial = nullptr;
}

PhysicMaterial* ResolvePhysicMaterial(InstanceID material)
{
    if (material == 0)
        return nullptr;
    return dynamic_cast<PhysicMaterial*>(PPtrToObject(material));
}

Physics3D::Material* KitMaterialForReference(InstanceID material)
{
    if (const PhysicMaterial* resolved = ResolvePhysicMaterial(material))
        if (resolved->GetKitMaterial() != nullptr)
            return resolved->GetKitMaterial();
    return GetDefaultKitMaterial();
}

void ReleaseAllKitPhysicMaterials()
{
    ForEachPhysicMaterial([](PhysicMaterial& material) { material.ReleaseKitMaterial(); });
}

void RecreateAllKitPhysicMaterials()
{
    ForEachPhysicMaterial([](PhysicMaterial& material) { material.AfterLoad(AfterLoadMode::Default); });
}
