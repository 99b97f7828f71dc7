#include "Runtime/Scripting/Bindings/MathNatives.h"
#include <cmath>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
namespace api = OrvexEngine;

void Vector3Slerp(const api::Vector3& from, const api::Vector3& to, float t, api::Vector3& result)
{
    result = Convert<api::Vector3>(Slerp(Convert<Vector3f>(from), Convert<Vector3f>(to), api::Mathf::Clamp01(t)));
}

void QuaternionAngleAxis(float angle, const api::Vector3& axis, api::Quaternion& result)
{
    const float magnitude = std::sqrt((axis.x * axis.x + axis.y * axis.y) + axis.z * axis.z);
    if (!(magnitude > api::Quaternion::kEpsilon))
    {
        result = api::Quaternion::get_identity();
        return;
    }
    const float halfAngle = (((angle / 360.0f) * 2.0f) * 3.1415927f) * 0.5f;
    const float s = std::sin(halfAngle) / magnitude;
    result = api::Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(halfAngle));
}

void QuaternionSlerpNative(const api::Quaternion& from, const api::Quaternion& to, float t, api::Quaternion& result)
{
    result = Convert<api::Quaternion>(QuaternionSlerp(Convert<Quaternionf>(from), Convert<Quaternionf>(to), api::Mathf::Clamp01(t)));
}

void QuaternionLerp(const api::Quaternion& from, const api::Quaternion& to, float t, api::Quaternion& result)
{
    t = api::Mathf::Clamp01(t);
    Quaternionf target = Convert<Quaternionf>(to);
    const Quaternionf start = Convert<Quaternionf>(from);
    if (api::Quaternion::Dot(from, to) < 0.0f)
        target = -target;
    Quaternionf blend(start.x + t * (target.x - start.x), start.y + t * (target.y - start.y), start.z + t * (target.z - start.z),
                      start.w + t * (target.w - start.w));
    const float length = std::sqrt(((blend.x * blend.x + blend.y * blend.y) + blend.z * blend.z) + blend.w * blend.w);
    result = api::Quaternion(blend.x / length, blend.y / length, blend.z / length, blend.w / length);
}

void QuaternionInverse(const api::Quaternion& rotation, api::Quaternion& result)
{
    result = Convert<api::Quaternion>(Conjugate(Convert<Quaternionf>(rotation)));
}

void QuaternionToEulerRad(const api::Quaternion& rotation, api::Vector3& result)
{
    Quaternionf q = Convert<Quaternionf>(rotation);
    const float length = std::sqrt(((q.x * q.x + q.y * q.y) + q.z * q.z) + q.w * q.w);
    // Below the engine's vector epsilon the identity is converted instead.
    if (length < api::Vector3::kEpsilon)
        q = Quaternionf::identity();
    else
        q = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    result = Convert<api::Vector3>(QuaternionToEuler(q));
}

void QuaternionFromEulerRad(const api::Vector3& euler, api::Quaternion& result)
{
    result = Convert<api::Quaternion>(EulerToQuaternion(Convert<Vector3f>(euler)));
}

void MatrixInverse(const api::Matrix4x4& m, api::Matrix4x4& result)
{
    // A singular matrix leaves the zero matrix, which is the answer scripts get.
    Matrix4x4f inverse = Convert<Matrix4x4f>(m);
    InvertMatrix4x4Full(inverse.GetPtr(), inverse.GetPtr());
    result = Convert<api::Matrix4x4>(inverse);
}

void MatrixTranspose(const api::Matrix4x4& m, api::Matrix4x4& result)
{
    Matrix4x4f transposed = Convert<Matrix4x4f>(m);
    transposed.TransposeInPlace();
    result = Convert<api::Matrix4x4>(transposed);
}

bool MatrixInvert(const api::Matrix4x4& inMatrix, api::Matrix4x4& dest)
{
    const Matrix4x4f source = Convert<Matrix4x4f>(inMatrix);
    Matrix4x4f inverse;
    const bool inverted = InvertMatrix4x4Full(source.GetPtr(), inverse.GetPtr());
    dest = Convert<api::Matrix4x4>(inverse);
    return inverted;
}

bool MatrixIsIdentity(const api::Matrix4x4& m)
{
    return Convert<Matrix4x4f>(m).IsIdentity(1e-5f);
}

void MatrixTRS(const api::Vector3& pos, const api::Quaternion& q, const api::Vector3& s, api::Matrix4x4& result)
{
    Matrix4x4f trs;
    trs.SetTRS(Convert<Vector3f>(pos), Convert<Quaternionf>(q), Convert<Vector3f>(s));
    result = Convert<api::Matrix4x4>(trs);
}

void MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar, api::Matrix4x4& result)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(left, right, bottom, top, zNear, zFar);
    result = Convert<api::Matrix4x4>(ortho);
}

void MatrixPerspective(float fov, float aspect, float zNear, float zFar, api::Matrix4x4& result)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(fov, aspect, zNear, zFar);
    result = Convert<api::Matrix4x4>(perspective);
}

bool BoundsContains(const api::Bounds& bounds, const api::Vector3& point)
{
    return Convert<AABB>(bounds).Contains(Convert<Vector3f>(point));
}

float BoundsSqrDistance(const api::Bounds& bounds, const api::Vector3& point)
{
    return Convert<AABB>(bounds).SqrDistanceToPoint(Convert<Vector3f>(point));
}

bool BoundsIntersectRay(const api::Ray& ray, const api::Bounds& bounds, float& distance)
{
    float entry = 0.0f;
    float exit = 0.0f;
    if (!IntersectRayAABB(Convert<::Ray>(ray), Convert<AABB>(bounds), entry, exit))
        return false;
    distance = entry;
    return true;
}

void BoundsClosestPoint(const api::Bounds& bounds, const api::Vector3& point, api::Vector3& result)
{
    Vector3f closest;
    float sqrDistance = 0.0f;
    Convert<AABB>(bounds).ClosestPoint(Convert<Vector3f>(point), closest, sqrDistance);
    result = Convert<api::Vector3>(closest);
}

// One xorshift128 step of the engine's generator; the new w is the output.
uint32_t NextRandom()
{
    uint32_t* state = GetScriptingRandomState();
    const uint32_t t = state[0] ^ (state[0] << 11);
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
    return state[3];
}

// The low 23 bits times the float nearest 1/8388607, so both 0 and 1 can come out.
float NextRandomUnit()
{
    return static_cast<float>(NextRandom() & 0x7FFFFFu) * 1.1920930e-07f;
}

float RandomValue()
{
    return NextRandomUnit();
}

float RandomRange(float min, float max)
{
    const float t = NextRandomUnit();
    return t * min + (1.0f - t) * max;
}

int32_t RandomRangeInt(int32_t min, int32_t max)
{
    // The span in unsigned arithmetic, so that the full int range does not overflow.
    if (min < max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) + NextRandom() % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    if (min > max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) - NextRandom() % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
    return min;
}
} // namespace

void RegisterMathNatives()
{
    RegisterInternalCall("OrvexEngine.Vector3::INTERNAL_CALL_Slerp", &Vector3Slerp);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis", &QuaternionAngleAxis);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_Slerp", &QuaternionSlerpNative);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_Lerp", &QuaternionLerp);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_Inverse", &QuaternionInverse);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", &QuaternionToEulerRad);
    RegisterInternalCall("OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", &QuaternionFromEulerRad);
    RegisterInternalCall("OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse", &MatrixInverse);
    RegisterInternalCall("OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose", &MatrixTranspose);
    RegisterInternalCall("OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert", &MatrixInvert);
    RegisterInternalCall("OrvexEngine.Matrix4x4::get_isIdentity", &MatrixIsIdentity);
    RegisterInternalCall("OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS", &MatrixTRS);
    RegisterInternalCall("OrvexEngine.Matrix4x4::Ortho", &MatrixOrtho);
    RegisterInternalCall("OrvexEngine.Matrix4x4::Perspective", &MatrixPerspective);
    RegisterInternalCall("OrvexEngine.Bounds::INTERNAL_CALL_Internal_Contains", &BoundsContains);
    RegisterInternalCall("OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", &BoundsSqrDistance);
    RegisterInternalCall("OrvexEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", &BoundsIntersectRay);
    RegisterInternalCall("OrvexEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint", &BoundsClosestPoint);
    RegisterInternalCall("OrvexEngine.Random::Range", &RandomRange);
    RegisterInternalCall("OrvexEngine.Random::RandomRangeInt", &RandomRangeInt);
    RegisterInternalCall("OrvexEngine.Random::get_value", &RandomValue);
}
