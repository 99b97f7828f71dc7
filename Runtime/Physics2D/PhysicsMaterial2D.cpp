#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Serialize/ClassTransferRegistration.h"

PhysicsMaterial2D::PhysicsMaterial2D(MemoryLabel label) : NamedObject(label), m_Friction(0.4f), m_Bounciness(0.0f)
{
}

void PhysicsMaterial2D::Reset()
{
    Super::Reset();
    m_Friction = 0.4f;
    m_Bounciness = 0.0f;
}

namespace
{
float ClampMaterialValue(float value)
{
    // A NaN is no usable coefficient: it counts as the lower bound.
    if (!(value >= 0.0f))
        return 0.0f;
    return std::min(value, 100000.0f);
}
} // namespace

void PhysicsMaterial2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Friction = ClampMaterialValue(m_Friction);
    m_Bounciness = ClampMaterialValue(m_Bounciness);
}

IMPLEMENT_SERIALIZED_CLASS(PhysicsMaterial2D)
