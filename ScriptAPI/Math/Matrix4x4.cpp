#include "ScriptAPI/Math/Matrix4x4.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Matrix4x4>, "internal calls take Matrix4x4 by reference as plain data");
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Matrix4x4, "OrvexEngine.dll", "OrvexEngine", "Matrix4x4")
{
    ORVEX_FIELD(m00);
    ORVEX_FIELD(m10);
    ORVEX_FIELD(m20);
    ORVEX_FIELD(m30);
    ORVEX_FIELD(m01);
    ORVEX_FIELD(m11);
    ORVEX_FIELD(m21);
    ORVEX_FIELD(m31);
    ORVEX_FIELD(m02);
    ORVEX_FIELD(m12);
    ORVEX_FIELD(m22);
    ORVEX_FIELD(m32);
    ORVEX_FIELD(m03);
    ORVEX_FIELD(m13);
    ORVEX_FIELD(m23);
    ORVEX_FIELD(m33);
}
