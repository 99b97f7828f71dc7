#pragma once
// The asset that gives 3D colliders their friction and bounciness, and how a contact
// combines them with the other collider's. While the kit is loaded it keeps one kit
// material, which the shapes of its colliders use.
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"

namespace Physics3D
{
class Material;
}

class PhysicMaterial : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicMaterial, NamedObject)
public:
    // The kit's modes; of two colliders' modes a contact takes the larger.
    enum CombineMode
    {
        kCombineAverage = 0,
        kCombineMinimum = 1,
        kCombineMultiply = 2,
        kCombineMaximum = 3,
    };

    explicit PhysicMaterial(MemoryLabel label);
    ~PhysicMaterial() override;

    void Reset() override;
    void CheckConsistency() override;
    // Makes the kit material (or writes the values into it) while the kit is loaded.
    void AfterLoad(AfterLoadMode mode) override;
    void CleanupBeforeDelete() override;

    float GetDynamicFriction() const { return m_DynamicFriction; }
    float GetStaticFriction() const { return m_StaticFriction; }
    float GetBounciness() const { return m_Bounciness; }
    int GetFrictionCombine() const { return m_FrictionCombine; }
    int GetBounceCombine() const { return m_BounceCombine; }
    // Each setter takes the value as a load would (clamped) and passes it to the kit material.
    void SetDynamicFriction(float value);
    void SetStaticFriction(float value);
    void SetBounciness(float value);
    void SetFrictionCombine(int mode);
    void SetBounceCombine(int mode);

    Physics3D::Material* GetKitMaterial() const { return m_KitMaterial; }
    // Writes the values and modes into a kit material.
    void CopyToKitMaterial(Physics3D::Material& material) const;
    void ReleaseKitMaterial();

    static constexpr uint32_t kValueMetaFlags = 0x800;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void UpdateKitMaterial();

    float m_DynamicFriction;
    float m_StaticFriction;
    float m_Bounciness;
    int m_FrictionCombine;
    int m_BounceCombine;
    Physics3D::Material* m_KitMaterial = nullptr;
};

template <class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", kValueMetaFlags);
    transfer.Transfer(m_StaticFriction, "staticFriction", kValueMetaFlags);
    transfer.Transfer(m_Bounciness, "bounciness", kValueMetaFlags);
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
}

// The kit material a collider with this material reference uses: the material's own when
// the reference resolves to a physic material that has one, else the kit's first material
// (null without a kit).
Physics3D::Material* KitMaterialForReference(InstanceID material);
// The physic material a reference names, loading it when needed; null when it names none.
PhysicMaterial* ResolvePhysicMaterial(InstanceID material);
// Every live physic material gives up its kit material (before the kit or its scene goes),
// or makes it again.
void ReleaseAllKitPhysicMaterials();
void RecreateAllKitPhysicMaterials();
