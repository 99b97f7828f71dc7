#pragma once
// The device's gyroscope as scripts see it: attitude, user acceleration and on/off. Made
// only by Input.gyro.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Gyroscope final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Gyroscope)
public:
    Gyroscope() = default;
    explicit Gyroscope(int32_t index) : m_GyroIndex(index) {}

    Vector3 get_userAcceleration() const;
    Quaternion get_attitude() const;
    // Starts or stops the sensor; the object holds only its index.
    void set_enabled(bool value);

    static Vector3 userAcceleration_Internal(int32_t idx);
    static Quaternion attitude_Internal(int32_t idx);
    static void setEnabled_Internal(int32_t idx, bool enabled);

    int32_t m_GyroIndex = 0;
};
} // namespace OrvexEngine
