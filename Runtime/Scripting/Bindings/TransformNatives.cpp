#include "Runtime/Scripting/Bindings/TransformNatives.h"
#include <cstring>
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/MathValueConversion.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Transform.h"

namespace
{
using ApiTransform = OrvexEngine::Transform;
using OrvexEngine::Matrix4x4;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// One step above the float nearest to pi/180, as the engine has always converted these.
constexpr float kLocalEulerDegreesToRadians = 0.0174532942f;

// The API value types and the engine's have one layout.
static_assert(sizeof(Vector3) == sizeof(Vector3f) && std::is_trivially_copyable_v<Vector3f>);
static_assert(sizeof(Quaternion) == sizeof(Quaternionf) && std::is_trivially_copyable_v<Quaternionf>);
static_assert(sizeof(Matrix4x4) == sizeof(Matrix4x4f) && std::is_trivially_copyable_v<Matrix4x4f>);

// A null or destroyed transform, or a wrapper whose native is no transform, raises with an
// empty message.
Transform& ScriptingObjectToTransform(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr || !native->IsDerivedFrom(ClassID(Transform)))
        throw NullReferenceException("");
    return *static_cast<Transform*>(native);
}

// Other transform arguments count as none when null, dead or of another class.
Transform* TransformOrNone(const ScriptingObject* object)
{
    Object* native = object != nullptr ? object->GetCachedPtr() : nullptr;
    return native != nullptr && native->IsDerivedFrom(ClassID(Transform)) ? static_cast<Transform*>(native) : nullptr;
}

Ref<ApiTransform> WrapperOf(Transform* transform)
{
    return Ref<ApiTransform>(dynamic_cast<ApiTransform*>(GetManagedWrapperOfObject(transform)));
}

void GetPosition(const ScriptingObject* self, Vector3& out)
{
    out = Convert<Vector3>(ScriptingObjectToTransform(self).GetPosition());
}

void SetPosition(ScriptingObject* self, Vector3& value)
{
    ScriptingObjectToTransform(self).SetPosition(Convert<Vector3f>(value));
}

void GetLocalPosition(const ScriptingObject* self, Vector3& out)
{
    out = Convert<Vector3>(ScriptingObjectToTransform(self).GetLocalPosition());
}

void SetLocalPosition(ScriptingObject* self, Vector3& value)
{
    ScriptingObjectToTransform(self).SetLocalPosition(Convert<Vector3f>(value));
}

void GetLocalEulerAngles(const ScriptingObject* self, Vector3& out)
{
    out = Convert<Vector3>(ScriptingObjectToTransform(self).GetLocalEulerAngles());
}

void SetLocalEulerAngles(ScriptingObject* self, Vector3& value)
{
    Transform& transform = ScriptingObjectToTransform(self);
    const Vector3f radians = Convert<Vector3f>(value) * kLocalEulerDegreesToRadians;
    transform.SetLocalRotationSafe(EulerToQuaternion(radians));
}

void GetRotation(const ScriptingObject* self, Quaternion& out)
{
    out = Convert<Quaternion>(ScriptingObjectToTransform(self).GetRotation());
}

void SetRotation(ScriptingObject* self, Quaternion& value)
{
    ScriptingObjectToTransform(self).SetRotation(Convert<Quaternionf>(value));
}

void GetLocalRotation(const ScriptingObject* self, Quaternion& out)
{
    out = Convert<Quaternion>(ScriptingObjectToTransform(self).GetLocalRotation());
}

void SetLocalRotation(ScriptingObject* self, Quaternion& value)
{
    ScriptingObjectToTransform(self).SetLocalRotationSafe(Convert<Quaternionf>(value));
}

void GetLocalScale(const ScriptingObject* self, Vector3& out)
{
    out = Convert<Vector3>(ScriptingObjectToTransform(self).GetLocalScale());
}

void SetLocalScale(ScriptingObject* self, Vector3& value)
{
    ScriptingObjectToTransform(self).SetLocalScale(Convert<Vector3f>(value));
}

void GetLossyScale(const ScriptingObject* self, Vector3& out)
{
    out = Convert<Vector3>(ScriptingObjectToTransform(self).GetLossyScale());
}

void GetWorldToLocalMatrix(const ScriptingObject* self, Matrix4x4& out)
{
    out = Convert<Matrix4x4>(ScriptingObjectToTransform(self).GetWorldToLocalMatrix());
}

void GetLocalToWorldMatrix(const ScriptingObject* self, Matrix4x4& out)
{
    out = Convert<Matrix4x4>(ScriptingObjectToTransform(self).GetLocalToWorldMatrixCopy());
}

Ref<ApiTransform> GetParentInternal(const ScriptingObject* self)
{
    return WrapperOf(ScriptingObjectToTransform(self).GetParent());
}

void SetParentInternal(ScriptingObject* self, ScriptingObject* parent)
{
    Transform& transform = ScriptingObjectToTransform(self);
    // The parent property is the only caller; the advice concerns UI layout.
    if (AsRectTransform(&transform) != nullptr)
        WarningStringObject("Parent of RectTransform is being set with parent property. Consider using the SetParent "
                            "method instead, with the worldPositionStays argument set to false. This will retain "
                            "local orientation and scale rather than world orientation and scale, which can prevent "
                            "common UI scaling issues.",
                            &transform);
    transform.SetParent(TransformOrNone(parent), Transform::kWorldPositionStays);
}

Ref<ApiTransform> GetRoot(const ScriptingObject* self)
{
    return WrapperOf(&ScriptingObjectToTransform(self).GetRoot());
}

int32_t GetChildCount(const ScriptingObject* self)
{
    return ScriptingObjectToTransform(self).GetChildrenCount();
}

Ref<ApiTransform> GetChild(const ScriptingObject* self, int32_t index)
{
    Transform& transform = ScriptingObjectToTransform(self);
    if (index < 0 || index >= transform.GetChildrenCount())
        throw OrvexEngine::OrvexException("Transform child out of bounds");
    return WrapperOf(transform.GetChildPtr(index));
}

Ref<ApiTransform> Find(const ScriptingObject* self, const ScriptString& name)
{
    Transform& transform = ScriptingObjectToTransform(self);
    const std::string path(name.View());
    return WrapperOf(transform.Find(path.c_str(), false));
}

bool GetHasChanged(const ScriptingObject* self)
{
    return ScriptingObjectToTransform(self).GetHasChanged();
}

void SetHasChanged(ScriptingObject* self, bool value)
{
    ScriptingObjectToTransform(self).SetHasChanged(value);
}

void RotateAroundInternal(ScriptingObject* self, Vector3& axis, float angle)
{
    ScriptingObjectToTransform(self).RotateAround(Convert<Vector3f>(axis), angle);
}

Vector3 TransformDirection(const ScriptingObject* self, Vector3& direction)
{
    return Convert<Vector3>(ScriptingObjectToTransform(self).TransformDirection(Convert<Vector3f>(direction)));
}

Vector3 InverseTransformDirection(const ScriptingObject* self, Vector3& direction)
{
    return Convert<Vector3>(ScriptingObjectToTransform(self).InverseTransformDirection(Convert<Vector3f>(direction)));
}

Vector3 TransformPoint(const ScriptingObject* self, Vector3& point)
{
    return Convert<Vector3>(ScriptingObjectToTransform(self).TransformPoint(Convert<Vector3f>(point)));
}

Vector3 InverseTransformPoint(const ScriptingObject* self, Vector3& point)
{
    return Convert<Vector3>(ScriptingObjectToTransform(self).InverseTransformPoint(Convert<Vector3f>(point)));
}
} // namespace

void RegisterTransformNatives()
{
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_position", &GetPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_position", &SetPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localPosition", &GetLocalPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_localPosition", &SetLocalPosition);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localEulerAngles", &GetLocalEulerAngles);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_localEulerAngles", &SetLocalEulerAngles);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_rotation", &GetRotation);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_rotation", &SetRotation);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localRotation", &GetLocalRotation);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_localRotation", &SetLocalRotation);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localScale", &GetLocalScale);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_set_localScale", &SetLocalScale);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_lossyScale", &GetLossyScale);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_worldToLocalMatrix", &GetWorldToLocalMatrix);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_localToWorldMatrix", &GetLocalToWorldMatrix);
    RegisterInternalCall("OrvexEngine.Transform::get_parentInternal", &GetParentInternal);
    RegisterInternalCall("OrvexEngine.Transform::set_parentInternal", &SetParentInternal);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal", &RotateAroundInternal);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_TransformDirection", &TransformDirection);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_InverseTransformDirection", &InverseTransformDirection);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_TransformPoint", &TransformPoint);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_CALL_InverseTransformPoint", &InverseTransformPoint);
    RegisterInternalCall("OrvexEngine.Transform::get_root", &GetRoot);
    RegisterInternalCall("OrvexEngine.Transform::get_childCount", &GetChildCount);
    RegisterInternalCall("OrvexEngine.Transform::GetChild", &GetChild);
    RegisterInternalCall("OrvexEngine.Transform::Find", &Find);
    RegisterInternalCall("OrvexEngine.Transform::get_hasChanged", &GetHasChanged);
    RegisterInternalCall("OrvexEngine.Transform::set_hasChanged", &SetHasChanged);
}
