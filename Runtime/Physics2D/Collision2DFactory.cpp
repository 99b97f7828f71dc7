// The script-side Collision2D of a contact record, one new object for every receiving script.
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/ContactRecord2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Physics2D.h"

namespace
{
template <class T> Ref<T> WrapperAs(Object* native)
{
    Ref<ScriptingObject> wrapper = WrapperOf(native);
    return Ref<T>(dynamic_cast<T*>(wrapper.Get()));
}
} // namespace

void Physics2DManager::CreateCollision2D(const void* contactRecord, Ref<ScriptingObject>& result)
{
    result = nullptr;
    if (contactRecord == nullptr)
        return;
    const Collision2DView view = MakeCollision2DView(*static_cast<const ContactRecord2D*>(contactRecord));
    Ref<OrvexEngine::Collision2D> collision = NewScriptObject<OrvexEngine::Collision2D>();
    collision->m_Rigidbody = WrapperAs<OrvexEngine::Rigidbody2D>(view.rigidbody);
    collision->m_Collider = WrapperAs<OrvexEngine::Collider2D>(view.collider);
    collision->m_RelativeVelocity = OrvexEngine::Vector2(view.relativeVelocity.x, view.relativeVelocity.y);
    collision->m_Enabled = view.enabled;
    collision->m_Contacts = ScriptArray<OrvexEngine::ContactPoint2D>::New(view.contactCount);
    for (int i = 0; i < view.contactCount; ++i)
    {
        OrvexEngine::ContactPoint2D& contact = collision->m_Contacts[i];
        contact.m_Point = OrvexEngine::Vector2(view.points[i].x, view.points[i].y);
        contact.m_Normal = OrvexEngine::Vector2(view.normals[i].x, view.normals[i].y);
        contact.m_Collider = WrapperAs<OrvexEngine::Collider2D>(view.contactCollider);
        contact.m_OtherCollider = WrapperAs<OrvexEngine::Collider2D>(view.otherCollider);
    }
    result = Ref<ScriptingObject>(collision.Get());
}
