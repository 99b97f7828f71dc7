#pragma once
// The position, rotation, scale and place in the hierarchy of a game object, seen from scripts.
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

class Transform : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Transform)
public:
    // Its direct children in child order; the count is read at every step.
    class Enumerator;

    Vector3 get_position() const;
    void set_position(const Vector3& value);
    Vector3 get_localPosition() const;
    void set_localPosition(const Vector3& value);
    // Degrees.
    Vector3 get_localEulerAngles() const;
    void set_localEulerAngles(const Vector3& value);
    // Degrees; rotation = Quaternion.Euler(value).
    void set_eulerAngles(const Vector3& value);
    Quaternion get_rotation() const;
    void set_rotation(const Quaternion& value);
    // Normalised when set.
    Quaternion get_localRotation() const;
    void set_localRotation(const Quaternion& value);
    Vector3 get_localScale() const;
    void set_localScale(const Vector3& value);
    Vector3 get_lossyScale() const;
    // The world direction of the local z axis.
    Vector3 get_forward() const;
    Matrix4x4 get_worldToLocalMatrix() const;
    Matrix4x4 get_localToWorldMatrix() const;

    // Null for a root. Setting keeps the world position, rotation and scale.
    Ref<Transform> get_parent() const;
    void set_parent(const Ref<Transform>& value);
    Ref<Transform> get_root() const;
    int32_t get_childCount() const;
    // OrvexException "Transform child out of bounds" outside [0, childCount).
    Ref<Transform> GetChild(int32_t index) const;
    // A "/"-separated path of child names ("" is this transform, ".." its parent), or null.
    Ref<Transform> Find(const ScriptString& name) const;
    Ref<Transform> FindChild(const ScriptString& name) const;
    bool get_hasChanged() const;
    void set_hasChanged(bool value);

    // Self: along the transform's own axes (rotation only, no scale); World: as given.
    void Translate(const Vector3& translation);
    void Translate(const Vector3& translation, Space relativeTo);
    // Euler angles in degrees, z first, then x, then y.
    void Rotate(const Vector3& eulerAngles);
    void Rotate(const Vector3& eulerAngles, Space relativeTo);
    // Degrees about an axis of the transform's own space (Self) or of the world.
    void Rotate(const Vector3& axis, float angle, Space relativeTo);

    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformPoint(const Vector3& position) const;
    Vector3 TransformPoint(float x, float y, float z) const;
    Vector3 InverseTransformPoint(const Vector3& position) const;
    ScriptCoroutine GetEnumerator();

    Ref<Transform> get_parentInternal() const;
    void set_parentInternal(const Ref<Transform>& value);
    // A world axis, radians.
    void RotateAroundInternal(const Vector3& axis, float angle);
};

class Transform::Enumerator final : public ScriptEnumerator
{
    ORVEX_SCRIPT_CLASS_BODY(Enumerator)
public:
    Enumerator() = default;
    explicit Enumerator(const Ref<Transform>& outerTransform) : outer(outerTransform) {}
    bool MoveNext() override;
    // The child at currentIndex.
    const ::YieldInstruction& GetCurrent() const override;

    Ref<Transform> outer;
    int32_t currentIndex = -1;

private:
    mutable ::YieldInstruction m_Current;
};

void DefineTransformClasses();
} // namespace OrvexEngine
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Space)
