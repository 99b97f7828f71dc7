#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"

namespace
{
// The maths wrappers bind these names; each must reach a registered native.
const char* const kMathBindings[] = {
    "OrvexEngine.Vector3::INTERNAL_CALL_Slerp(OrvexEngine.Vector3&,OrvexEngine.Vector3&,System.Single)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,OrvexEngine.Vector3&)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_Slerp(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_Lerp(OrvexEngine.Quaternion&,OrvexEngine.Quaternion&,System.Single)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_Inverse(OrvexEngine.Quaternion&)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvexEngine.Quaternion&)",
    "OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvexEngine.Vector3&)",
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvexEngine.Matrix4x4&)",
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvexEngine.Matrix4x4&)",
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvexEngine.Matrix4x4&,OrvexEngine.Matrix4x4&)",
    "OrvexEngine.Matrix4x4::get_isIdentity()",
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvexEngine.Vector3&,OrvexEngine.Quaternion&,OrvexEngine.Vector3&)",
    "OrvexEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,System.Single)",
    "OrvexEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)",
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrvexEngine.Bounds&,OrvexEngine.Vector3&)",
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrvexEngine.Bounds&,OrvexEngine.Vector3&)",
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrvexEngine.Ray&,OrvexEngine.Bounds&,System.Single&)",
    "OrvexEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint(OrvexEngine.Bounds&,OrvexEngine.Vector3&)",
    "OrvexEngine.Random::Range(System.Single,System.Single)",
    "OrvexEngine.Random::RandomRangeInt(System.Int32,System.Int32)",
    "OrvexEngine.Random::get_value()",
};

TEST(MathNatives, EveryMathsBindingResolvesToItsOwnNative)
{
    std::vector<InternalCallFunction> seen;
    for (const char* binding : kMathBindings)
    {
        const InternalCallFunction native = ResolveInternalCall(binding);
        ASSERT_NE(nullptr, native) << binding;
        for (InternalCallFunction other : seen)
            EXPECT_NE(other, native) << binding << " shares a native";
        seen.push_back(native);
    }
}

TEST(MathNatives, NoDeclaredMathsWrapperIsLeftUnbound)
{
    std::vector<std::string> unresolved;
    CheckInternalCallBindings(
        [](const char* name, void* userData) { static_cast<std::vector<std::string>*>(userData)->push_back(name); },
        &unresolved);
    for (const std::string& name : unresolved)
    {
        for (const char* area : {"OrvexEngine.Vector3::", "OrvexEngine.Quaternion::", "OrvexEngine.Matrix4x4::",
                                 "OrvexEngine.Bounds::", "OrvexEngine.Random::"})
            EXPECT_NE(0u, name.rfind(area, 0)) << name;
    }
}
} // namespace
