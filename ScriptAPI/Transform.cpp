#include "ScriptAPI/Transform.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

ORVEX_SCRIPT_ENUM(OrvexEngine::Space, "OrvexEngine.dll", "OrvexEngine", "Space")

namespace OrvexEngine
{
namespace
{
#define ORVEX_TRANSFORM_CALL(name) "OrvexEngine.Transform::" name

template <class V> using GetValue = void(const Transform*, V&);
template <class V> using SetValue = void(Transform*, V&);
using TransformVector = Vector3(const Transform*, Vector3&);

InternalCallBinding<GetValue<Vector3>> gGetPosition(ORVEX_TRANSFORM_CALL("INTERNAL_get_position(OrvexEngine.Vector3&)"));
InternalCallBinding<SetValue<Vector3>> gSetPosition(ORVEX_TRANSFORM_CALL("INTERNAL_set_position(OrvexEngine.Vector3&)"));
InternalCallBinding<GetValue<Vector3>>
    gGetLocalPosition(ORVEX_TRANSFORM_CALL("INTERNAL_get_localPosition(OrvexEngine.Vector3&)"));
InternalCallBinding<SetValue<Vector3>>
    gSetLocalPosition(ORVEX_TRANSFORM_CALL("INTERNAL_set_localPosition(OrvexEngine.Vector3&)"));
InternalCallBinding<GetValue<Vector3>>
    gGetLocalEulerAngles(ORVEX_TRANSFORM_CALL("INTERNAL_get_localEulerAngles(OrvexEngine.Vector3&)"));
InternalCallBinding<SetValue<Vector3>>
    gSetLocalEulerAngles(ORVEX_TRANSFORM_CALL("INTERNAL_set_localEulerAngles(OrvexEngine.Vector3&)"));
InternalCallBinding<GetValue<Quaternion>>
    gGetRotation(ORVEX_TRANSFORM_CALL("INTERNAL_get_rotation(OrvexEngine.Quaternion&)"));
InternalCallBinding<SetValue<Quaternion>>
    gSetRotation(ORVEX_TRANSFORM_CALL("INTERNAL_set_rotation(OrvexEngine.Quaternion&)"));
InternalCallBinding<GetValue<Quaternion>>
    gGetLocalRotation(ORVEX_TRANSFORM_CALL("INTERNAL_get_localRotation(OrvexEngine.Quaternion&)"));
InternalCallBinding<SetValue<Quaternion>>
    gSetLocalRotation(ORVEX_TRANSFORM_CALL("INTERNAL_set_localRotation(OrvexEngine.Quaternion&)"));
InternalCallBinding<GetValue<Vector3>>
    gGetLocalScale(ORVEX_TRANSFORM_CALL("INTERNAL_get_localScale(OrvexEngine.Vector3&)"));
InternalCallBinding<SetValue<Vector3>>
    gSetLocalScale(ORVEX_TRANSFORM_CALL("INTERNAL_set_localScale(OrvexEngine.Vector3&)"));
InternalCallBinding<GetValue<Vector3>>
    gGetLossyScale(ORVEX_TRANSFORM_CALL("INTERNAL_get_lossyScale(OrvexEngine.Vector3&)"));
InternalCallBinding<GetValue<Matrix4x4>>
    gGetWorldToLocalMatrix(ORVEX_TRANSFORM_CALL("INTERNAL_get_worldToLocalMatrix(OrvexEngine.Matrix4x4&)"));
InternalCallBinding<GetValue<Matrix4x4>>
    gGetLocalToWorldMatrix(ORVEX_TRANSFORM_CALL("INTERNAL_get_localToWorldMatrix(OrvexEngine.Matrix4x4&)"));

InternalCallBinding<Ref<Transform>(const Transform*)> gGetParent(ORVEX_TRANSFORM_CALL("get_parentInternal()"));
InternalCallBinding<void(Transform*, Transform*)>
    gSetParent(ORVEX_TRANSFORM_CALL("set_parentInternal(OrvexEngine.Transform)"));
InternalCallBinding<Ref<Transform>(const Transform*)> gGetRoot(ORVEX_TRANSFORM_CALL("get_root()"));
InternalCallBinding<int32_t(const Transform*)> gGetChildCount(ORVEX_TRANSFORM_CALL("get_childCount()"));
InternalCallBinding<Ref<Transform>(const Transform*, int32_t)> gGetChild(ORVEX_TRANSFORM_CALL("GetChild(System.Int32)"));
// Find and FindChild share it.
InternalCallBinding<Ref<Transform>(const Transform*, const ScriptString&)>
    gFind(ORVEX_TRANSFORM_CALL("Find(System.String)"));
InternalCallBinding<bool(const Transform*)> gGetHasChanged(ORVEX_TRANSFORM_CALL("get_hasChanged()"));
InternalCallBinding<void(Transform*, bool)> gSetHasChanged(ORVEX_TRANSFORM_CALL("set_hasChanged(System.Boolean)"));

InternalCallBinding<void(Transform*, Vector3&, float)> gRotateAroundInternal(ORVEX_TRANSFORM_CALL(
    "INTERNAL_CALL_RotateAroundInternal(OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single)"));
InternalCallBinding<TransformVector> gTransformDirection(
    ORVEX_TRANSFORM_CALL("INTERNAL_CALL_TransformDirection(OrvexEngine.Transform,OrvexEngine.Vector3&)"));
InternalCallBinding<TransformVector> gInverseTransformDirection(
    ORVEX_TRANSFORM_CALL("INTERNAL_CALL_InverseTransformDirection(OrvexEngine.Transform,OrvexEngine.Vector3&)"));
InternalCallBinding<TransformVector> gTransformPoint(
    ORVEX_TRANSFORM_CALL("INTERNAL_CALL_TransformPoint(OrvexEngine.Transform,OrvexEngine.Vector3&)"));
InternalCallBinding<TransformVector> gInverseTransformPoint(
    ORVEX_TRANSFORM_CALL("INTERNAL_CALL_InverseTransformPoint(OrvexEngine.Transform,OrvexEngine.Vector3&)"));

#undef ORVEX_TRANSFORM_CALL

// The value-type shapes: a zeroed local filled by the getter, a copy handed to the setter.
template <class V> V Get(InternalCallBinding<GetValue<V>>& call, const Transform* self)
{
    V value{};
    call(self, value);
    return value;
}

template <class V> void Set(InternalCallBinding<SetValue<V>>& call, Transform* self, const V& value)
{
    V copy = value;
    call(self, copy);
}

Vector3 Carry(InternalCallBinding<TransformVector>& call, const Transform* self, const Vector3& value)
{
    Vector3 copy = value;
    return call(self, copy);
}
} // namespace

Vector3 Transform::get_position() const { return Get(gGetPosition, this); }
void Transform::set_position(const Vector3& value) { Set(gSetPosition, this, value); }
Vector3 Transform::get_localPosition() const { return Get(gGetLocalPosition, this); }
void Transform::set_localPosition(const Vector3& value) { Set(gSetLocalPosition, this, value); }
Vector3 Transform::get_localEulerAngles() const { return Get(gGetLocalEulerAngles, this); }
void Transform::set_localEulerAngles(const Vector3& value) { Set(gSetLocalEulerAngles, this, value); }
Quaternion Transform::get_rotation() const { return Get(gGetRotation, this); }
void Transform::set_rotation(const Quaternion& value) { Set(gSetRotation, this, value); }
Quaternion Transform::get_localRotation() const { return Get(gGetLocalRotation, this); }
void Transform::set_localRotation(const Quaternion& value) { Set(gSetLocalRotation, this, value); }
Vector3 Transform::get_localScale() const { return Get(gGetLocalScale, this); }
void Transform::set_localScale(const Vector3& value) { Set(gSetLocalScale, this, value); }
Vector3 Transform::get_lossyScale() const { return Get(gGetLossyScale, this); }
Matrix4x4 Transform::get_worldToLocalMatrix() const { return Get(gGetWorldToLocalMatrix, this); }
Matrix4x4 Transform::get_localToWorldMatrix() const { return Get(gGetLocalToWorldMatrix, this); }

void Transform::set_eulerAngles(const Vector3& value)
{
    set_rotation(Quaternion::Euler(value));
}

Vector3 Transform::get_forward() const
{
    return get_rotation() * Vector3::get_forward();
}

void Transform::Translate(const Vector3& translation)
{
    Translate(translation, Space::Self);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::World)
        set_position(get_position() + translation);
    else
        set_position(get_position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulerAngles)
{
    Rotate(eulerAngles, Space::Self);
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo)
{
    const Quaternion q = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    if (relativeTo == Space::Self)
        set_localRotation(get_localRotation() * q);
    else
        set_rotation(get_rotation() * (Quaternion::Inverse(get_rotation()) * q * get_rotation()));
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo)
{
    // The float nearest to pi/180; the local Euler angles native converts one step above it.
    const float radians = angle * 0.0174532924f;
    if (relativeTo == Space::Self)
        RotateAroundInternal(TransformDirection(axis), radians);
    else
        RotateAroundInternal(axis, radians);
}

Ref<Transform> Transform::get_parent() const
{
    return get_parentInternal();
}

void Transform::set_parent(const Ref<Transform>& value)
{
    // The warning for a RectTransform comes from the native, which knows the native class.
    set_parentInternal(value);
}

Ref<Transform> Transform::get_parentInternal() const
{
    return gGetParent(this);
}

void Transform::set_parentInternal(const Ref<Transform>& value)
{
    gSetParent(this, value.Get());
}

Ref<Transform> Transform::get_root() const
{
    return gGetRoot(this);
}

int32_t Transform::get_childCount() const
{
    return gGetChildCount(this);
}

Ref<Transform> Transform::GetChild(int32_t index) const
{
    return gGetChild(this, index);
}

Ref<Transform> Transform::Find(const ScriptString& name) const
{
    return gFind(this, name);
}

Ref<Transform> Transform::FindChild(const ScriptString& name) const
{
    return gFind(this, name);
}

bool Transform::get_hasChanged() const
{
    return gGetHasChanged(this);
}

void Transform::set_hasChanged(bool value)
{
    gSetHasChanged(this, value);
}

void Transform::RotateAroundInternal(const Vector3& axis, float angle)
{
    Vector3 copy = axis;
    gRotateAroundInternal(this, copy, angle);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const
{
    return Carry(gTransformDirection, this, direction);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Carry(gInverseTransformDirection, this, direction);
}

Vector3 Transform::TransformPoint(const Vector3& position) const
{
    return Carry(gTransformPoint, this, position);
}

Vector3 Transform::TransformPoint(float x, float y, float z) const
{
    return TransformPoint(Vector3(x, y, z));
}

Vector3 Transform::InverseTransformPoint(const Vector3& position) const
{
    return Carry(gInverseTransformPoint, this, position);
}

ScriptCoroutine Transform::GetEnumerator()
{
    return ScriptCoroutine::FromEnumerator(NewScriptObject<Enumerator>(Ref<Transform>(this)));
}

bool Transform::Enumerator::MoveNext()
{
    const int32_t count = outer->get_childCount();
    ++currentIndex;
    return currentIndex < count;
}

const ::YieldInstruction& Transform::Enumerator::GetCurrent() const
{
    m_Current = ::YieldInstruction();
    m_Current.kind = ::YieldInstruction::kObject;
    m_Current.object = outer->GetChild(currentIndex);
    return m_Current;
}

ORVEX_SCRIPT_CLASS(Transform, "OrvexEngine.dll", "OrvexEngine", "Transform", Component, kTypeAttributePublic)
{
    ORVEX_METHOD(get_position);
    ORVEX_METHOD(set_position);
    ORVEX_METHOD(get_localPosition);
    ORVEX_METHOD(set_localPosition);
    ORVEX_METHOD(get_localEulerAngles);
    ORVEX_METHOD(set_localEulerAngles);
    ORVEX_METHOD(set_eulerAngles);
    ORVEX_METHOD(get_rotation);
    ORVEX_METHOD(set_rotation);
    ORVEX_METHOD(get_localRotation);
    ORVEX_METHOD(set_localRotation);
    ORVEX_METHOD(get_localScale);
    ORVEX_METHOD(set_localScale);
    ORVEX_METHOD(get_lossyScale);
    ORVEX_METHOD(get_forward);
    ORVEX_METHOD(get_worldToLocalMatrix);
    ORVEX_METHOD(get_localToWorldMatrix);
    ORVEX_METHOD(get_parent);
    ORVEX_METHOD(set_parent);
    ORVEX_METHOD(get_parentInternal);
    ORVEX_METHOD(set_parentInternal);
    ORVEX_METHOD(get_root);
    ORVEX_METHOD(get_childCount);
    ORVEX_METHOD(GetChild);
    ORVEX_METHOD(Find);
    ORVEX_METHOD(FindChild);
    ORVEX_METHOD(get_hasChanged);
    ORVEX_METHOD(set_hasChanged);
    ORVEX_METHOD_OVERLOAD(Translate, void (Transform::*)(const Vector3&));
    ORVEX_METHOD_OVERLOAD(Translate, void (Transform::*)(const Vector3&, Space));
    ORVEX_METHOD_OVERLOAD(Rotate, void (Transform::*)(const Vector3&));
    ORVEX_METHOD_OVERLOAD(Rotate, void (Transform::*)(const Vector3&, Space));
    ORVEX_METHOD_OVERLOAD(Rotate, void (Transform::*)(const Vector3&, float, Space));
    ORVEX_METHOD(RotateAroundInternal);
    ORVEX_METHOD(TransformDirection);
    ORVEX_METHOD(InverseTransformDirection);
    ORVEX_METHOD_OVERLOAD(TransformPoint, Vector3 (Transform::*)(const Vector3&) const);
    ORVEX_METHOD_OVERLOAD(TransformPoint, Vector3 (Transform::*)(float, float, float) const);
    ORVEX_METHOD(InverseTransformPoint);
    ORVEX_METHOD(GetEnumerator);
}

ORVEX_SCRIPT_CLASS(Transform::Enumerator, "OrvexEngine.dll", "OrvexEngine", "Transform/Enumerator", ScriptEnumerator,
                   kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(outer);
    ORVEX_PRIVATE_FIELD(currentIndex);
}

void DefineTransformClasses()
{
    Transform::StaticClass();
    Transform::Enumerator::StaticClass();
}
} // namespace OrvexEngine
