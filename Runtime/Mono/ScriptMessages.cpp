#include "Runtime/Mono/ScriptMessages.h"
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
constexpr uint32_t kInvokeMode = 3;
constexpr float kSmallestRepeatRate = 0.00001f;

void FreeNameCopy(void* userData)
{
    ORVEX_FREE(kMemScriptManager, userData);
}
} // namespace

bool ScheduleInvokeByName(MonoBehaviour& component, const std::string& methodName, float time, float repeatRate)
{
    if (!(repeatRate > kSmallestRepeatRate || repeatRate == 0.0f))
        return false;
    if (!IsManagerPresent(kDelayedCallManager))
        return true;
    char* copy = static_cast<char*>(ORVEX_MALLOC(kMemScriptManager, methodName.size() + 1));
    if (copy == nullptr)
        return true;
    std::memcpy(copy, methodName.c_str(), methodName.size() + 1);
    GetDelayedCallManager().ScheduleCall(&InvokeByNameCallback, component.GetInstanceID(), time, copy, repeatRate,
                                         &FreeNameCopy, kInvokeMode);
    return true;
}

void InvokeByNameDelayed(MonoBehaviour& component, ManagedObject methodName, float time, float repeatRate)
{
    if (!ScheduleInvokeByName(component, ManagedStringToUTF8(methodName), time, repeatRate))
        RaiseOrvexException("Invoke repeat rate has to be larger than 0.00001F)");
}

void InvokeByNameCallback(Object* object, void* userData)
{
    if (object == nullptr || object->GetClassID() != ClassID(MonoBehaviour))
        return;
    MonoBehaviour& component = *static_cast<MonoBehaviour*>(object);
    if (component.GetInstance() != nullptr)
        CallBehaviourMethodByName(component, static_cast<const char*>(userData));
}

bool SendMessageToGameObject(Orvex::GameObject& gameObject, const char* methodName, const ScriptValue& argument)
{
    if (!gameObject.IsActiveInHierarchy() || gameObject.GetComponentCount() == 0)
        return false;
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    bool found = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ClassID(MonoBehaviour))
            continue;
        MonoBehaviour& component = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
        if (component.GetInstance() == nullptr)
            continue;
        ManagedMethod method = FindBehaviourMethod(component, methodName);
        if (method == nullptr)
            continue;
        InvokeMethodOrStartCoroutine(component, method, argument);
        if (Object::IDToPointer(gameObjectID) == nullptr)
            return true;
        found = true;
    }
    return found;
}

bool BroadcastMessageToHierarchy(Orvex::GameObject& gameObject, const char* methodName, const ScriptValue& argument)
{
    const InstanceID selfID = gameObject.GetInstanceID();
    bool result = SendMessageToGameObject(gameObject, methodName, argument);
    Orvex::GameObject* self = static_cast<Orvex::GameObject*>(Object::IDToPointer(selfID));
    if (self == nullptr)
        return result;
    std::vector<InstanceID> children;
    if (Transform* transform = self->GetTransformPtr())
    {
        children.reserve(size_t(transform->GetChildrenCount()));
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (Orvex::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                children.push_back(child->GetInstanceID());
        }
    }
    for (InstanceID id : children)
    {
        Object* child = PPtrToObject(id);
        if (child != nullptr && child->GetClassID() == ClassID(GameObject))
            result |= BroadcastMessageToHierarchy(*static_cast<Orvex::GameObject*>(child), methodName, argument);
    }
    return result;
}

bool SendMessageEntry(Orvex::GameObject& gameObject, const std::string& methodName, const ScriptValue& argument)
{
    return SendMessageToGameObject(gameObject, methodName.c_str(), argument);
}

bool BroadcastMessageEntry(Orvex::GameObject& gameObject, const std::string& methodName, const ScriptValue& argument)
{
    return BroadcastMessageToHierarchy(gameObject, methodName.c_str(), argument);
}
