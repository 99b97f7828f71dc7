#include "Runtime/Physics/CollisionToScript.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ContactReport.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Physics.h"

namespace
{
template <class T> Ref<T> WrapperAs(Object* native)
{
    Ref<ScriptingObject> wrapper = WrapperOf(native);
    return Ref<T>(dynamic_cast<T*>(wrapper.Get()));
}

int32_t InstanceIDOf(const Collider* collider)
{
    return collider != nullptr ? int32_t(collider->GetInstanceID()) : 0;
}
} // namespace

void ConvertCollisionToScript(const ContactReport& report, Ref<ScriptingObject>& result)
{
    // The receiver is told about the other side: receiving side 1 is told about side 0.
    const bool secondReceives = (report.receivingSide & 0xFF) != 0;
    const int other = secondReceives ? 0 : 1;
    Ref<OrvexEngine::Collision> collision = NewScriptObject<OrvexEngine::Collision>();
    const Vector3f velocity = secondReceives ? report.relativeVelocity : -report.relativeVelocity;
    collision->m_RelativeVelocity = OrvexEngine::Vector3(velocity.x, velocity.y, velocity.z);
    collision->m_Rigidbody = WrapperAs<OrvexEngine::Rigidbody>(report.bodies[other]);
    collision->m_Collider = WrapperAs<OrvexEngine::Collider>(report.colliders[other]);
    collision->m_Contacts = ScriptArray<OrvexEngine::ContactPoint>::New(int(report.points.size()));
    for (size_t i = 0; i < report.points.size(); ++i)
    {
        const ContactPointRecord& source = report.points[i];
        OrvexEngine::ContactPoint& contact = collision->m_Contacts[int(i)];
        contact.m_Point = OrvexEngine::Vector3(source.point.x, source.point.y, source.point.z);
        const Vector3f normal = secondReceives ? -source.normal : source.normal;
        contact.m_Normal = OrvexEngine::Vector3(normal.x, normal.y, normal.z);
        contact.m_ThisColliderID = InstanceIDOf(source.colliders[secondReceives ? 1 : 0]);
        contact.m_OtherColliderID = InstanceIDOf(source.colliders[secondReceives ? 0 : 1]);
    }
    result = Ref<ScriptingObject>(collision.Get());
}
