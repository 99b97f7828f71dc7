#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleSpaceConversion.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
bool AllScalar(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar;
}

// The three axes at the particle's age with its own three randoms of the module's stream.
Vector3f PerParticleValue(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, const ParticleArrays& p,
                          size_t i, uint32_t offset)
{
    ParticleRandom random;
    random.SetSeed(p.randomSeed[i] + offset);
    const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
    const float t = NormalisedAge(p, i);
    return Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
}
// Per axis: [0] the larger random end, [1] the smaller.
template <class Form> struct AxisPolynomials
{
    Form single[3][2];
    Form twice[3][2];

    AxisPolynomials(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, bool withDouble)
    {
        const MinMaxCurve* axes[3] = {&x, &y, &z};
        for (int k = 0; k < 3; ++k)
        {
            axes[k]->GetIntegrablePair(single[k]);
            if (withDouble)
            {
                twice[k][0] = single[k][0];
                twice[k][1] = single[k][1];
                twice[k][0].DoubleIntegrate();
                twice[k][1].DoubleIntegrate();
            }
            single[k][0].Integrate();
            single[k][1].Integrate();
        }
    }
};

void AxisRandoms(const ParticleArrays& p, size_t i, uint32_t offset, float r[3])
{
    ParticleRandom random;
    random.SetSeed(p.randomSeed[i] + offset);
    for (int k = 0; k < 3; ++k)
        r[k] = random.GetFloat();
}

// The fast form when all three axes have one, else the general pieces.
template <class Visit>
void WithAxisPolynomials(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, bool withDouble,
                         Visit visit)
{
    if (x.isOptimized && y.isOptimized && z.isOptimized)
        visit(AxisPolynomials<TwoPieceCubic>(x, y, z, withDouble));
    else
        visit(AxisPolynomials<PiecewiseCubic>(x, y, z, withDouble));
}

template <class Form> Vector3f BlendIntegrals(const Form (*pairs)[2], const float r[3], float t, bool twice)
{
    float v[3];
    for (int k = 0; k < 3; ++k)
    {
        const float hi = twice ? pairs[k][0].EvaluateDoubleIntegrated(t) : pairs[k][0].EvaluateIntegrated(t);
        const float lo = twice ? pairs[k][1].EvaluateDoubleIntegrated(t) : pairs[k][1].EvaluateIntegrated(t);
        v[k] = (1.0f - r[k]) * lo + r[k] * hi;
    }
    return Vector3f(v[0], v[1], v[2]);
}
} // namespace

void VelocityModule::UpdateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                                      ParticleArrays& p) const
{
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    WithAxisPolynomials(x, y, z, false, [&](const auto& curves) {
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            float r[3];
            AxisRandoms(p, i, ParticleSeedOffset::kVelocity, r);
            const float t = NormalisedAge(p, i);
            Vector3f displacement = BlendIntegrals(curves.single, r, t, false) * p.startLifetime[i];
            Vector3f value(x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2]));
            if (transform)
            {
                displacement = m.MultiplyVector3(displacement);
                value = m.MultiplyVector3(value);
            }
            p.position[i] += displacement;
            p.animatedVelocity[i] += value;
        }
    });
}

void ForceModule::UpdateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                                   ParticleArrays& p) const
{
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    WithAxisPolynomials(x, y, z, true, [&](const auto& curves) {
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            float r[3];
            AxisRandoms(p, i, ParticleSeedOffset::kForce, r);
            const float t = NormalisedAge(p, i);
            const float L = p.startLifetime[i];
            Vector3f displacement = BlendIntegrals(curves.twice, r, t, true) * (L * L);
            Vector3f speed = BlendIntegrals(curves.single, r, t, false) * L;
            if (transform)
            {
                displacement = m.MultiplyVector3(displacement);
                speed = m.MultiplyVector3(speed);
            }
            p.position[i] += displacement;
            p.velocity[i] += speed;
        }
    });
}

bool VelocityModule::GetConstantValue(const ParticleMainSettings& settings, const ParticleRunState& state,
                                      Vector3f& value) const
{
    if (!AllScalar(x, y, z))
        return false;
    value = Vector3f(x.scalar, y.scalar, z.scalar);
    Matrix4x4f m;
    if (GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld))
        value = m.MultiplyVector3(value);
    return true;
}

void VelocityModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& p,
                            size_t from, size_t to) const
{
    Vector3f value;
    if (GetConstantValue(settings, state, value))
    {
        // One value for every particle: converted once, so the pass is a plain add.
        Vector3f* animated = p.animatedVelocity.data();
        for (size_t i = from; i < to; ++i)
            animated[i] += value;
        return;
    }
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    for (size_t i = from; i < to; ++i)
    {
        Vector3f value = PerParticleValue(x, y, z, p, i, ParticleSeedOffset::kVelocity);
        if (transform)
            value = m.MultiplyVector3(value);
        p.animatedVelocity[i] += value;
    }
}

void ForceModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& p,
                         size_t from, size_t to, float dt)
{
    Matrix4x4f m;
    const bool transform = GetTransformationMatrix(m, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    const bool constant = !randomizePerFrame && AllScalar(x, y, z);
    const Vector3f fixed(x.scalar, y.scalar, z.scalar);
    for (size_t i = from; i < to; ++i)
    {
        Vector3f value;
        if (constant)
        {
            value = fixed;
        }
        else if (randomizePerFrame)
        {
            // New randoms every step, from the module's own stream in particle order.
            const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
            const float t = NormalisedAge(p, i);
            value = Vector3f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
        }
        else
        {
            value = PerParticleValue(x, y, z, p, i, ParticleSeedOffset::kForce);
        }
        if (transform)
            value = m.MultiplyVector3(value);
        p.velocity[i] += value * dt;
    }
}

namespace
{
// The per-axis ranges scaled by the lifetime (twice for the double integral); a world-space
// module's box is brought into the system's space.
void ProceduralBounds(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, bool doubleIntegral,
                      bool inWorldSpace, MinMaxAABB& box, const Matrix4x4f& localToWorld, float lifetime)
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const float scale = doubleIntegral ? lifetime * lifetime : lifetime;
    for (int k = 0; k < 3; ++k)
    {
        float lo, hi;
        if (doubleIntegral)
            axes[k]->GetDoubleIntegratedRange(lo, hi);
        else
            axes[k]->GetIntegratedRange(lo, hi);
        box.m_Min[k] = lo * scale;
        box.m_Max[k] = hi * scale;
    }
    if (inWorldSpace)
    {
        // The box holds displacements: turned into the system's space, never moved by the
        // system's position.
        Matrix4x4f worldToLocal;
        InvertAffineMatrix4x4(localToWorld.GetPtr(), worldToLocal.GetPtr());
        worldToLocal.Get(0, 3) = worldToLocal.Get(1, 3) = worldToLocal.Get(2, 3) = 0.0f;
        const MinMaxAABB local = box;
        TransformAABBCornersToMinMax(local, worldToLocal, box);
    }
}
} // namespace

void VelocityModule::CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const
{
    ProceduralBounds(x, y, z, false, inWorldSpace, box, localToWorld, maxLifetime);
}

void ForceModule::CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const
{
    ProceduralBounds(x, y, z, true, inWorldSpace, box, localToWorld, maxLifetime);
}
