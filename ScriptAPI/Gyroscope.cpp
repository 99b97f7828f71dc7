#include "ScriptAPI/Gyroscope.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Vector3(int32_t)> gUserAcceleration("OrvexEngine.Gyroscope::userAcceleration_Internal(System.Int32)");
InternalCallBinding<Quaternion(int32_t)> gAttitude("OrvexEngine.Gyroscope::attitude_Internal(System.Int32)");
InternalCallBinding<void(int32_t, bool)> gSetEnabled("OrvexEngine.Gyroscope::setEnabled_Internal(System.Int32,System.Boolean)");
} // namespace

Vector3 Gyroscope::userAcceleration_Internal(int32_t idx)
{
    return gUserAcceleration(idx);
}

Quaternion Gyroscope::attitude_Internal(int32_t idx)
{
    return gAttitude(idx);
}

void Gyroscope::setEnabled_Internal(int32_t idx, bool enabled)
{
    gSetEnabled(idx, enabled);
}

Vector3 Gyroscope::get_userAcceleration() const
{
    return userAcceleration_Internal(m_GyroIndex);
}

Quaternion Gyroscope::get_attitude() const
{
    return attitude_Internal(m_GyroIndex);
}

void Gyroscope::set_enabled(bool value)
{
    setEnabled_Internal(m_GyroIndex, value);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Gyroscope, "OrvexEngine.dll", "OrvexEngine", "Gyroscope", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(m_GyroIndex);
}
