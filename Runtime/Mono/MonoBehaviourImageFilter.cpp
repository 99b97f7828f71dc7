#include "Runtime/Mono/MonoBehaviourImageFilter.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
ImageFilters* CameraFilters(const MonoBehaviour& behaviour)
{
    Orvex::GameObject* gameObject = behaviour.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    auto* camera = static_cast<Camera*>(gameObject->GetComponentByClassID(ClassID(Camera)));
    if (camera == nullptr || camera->GetRenderLoop() == nullptr)
        return nullptr;
    return camera->GetRenderLoop()->imageFilters;
}

// The attribute classes are optional in the engine assembly; without one no method carries it.
uint8_t MethodCarries(ManagedMethod method, ManagedClass attribute)
{
    return attribute != nullptr && ManagedMethodHasAttribute(method, attribute) ? 1 : 0;
}

ManagedObject WrapperOf(RenderTexture* texture)
{
    return texture != nullptr ? GetManagedWrapperOfObject(texture) : nullptr;
}
} // namespace

void AddScriptImageFilter(MonoBehaviour& behaviour)
{
    ManagedMethod method = behaviour.GetMethod(kSlotOnRenderImage);
    if (method == nullptr)
        return;
    ImageFilters* filters = CameraFilters(behaviour);
    if (filters == nullptr)
        return;
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ImageFilter filter;
    filter.component = &behaviour;
    filter.callback = &RenderScriptImageFilter;
    filter.transformsToLDR = MethodCarries(method, common.imageEffectTransformsToLDR);
    filter.afterOpaque = MethodCarries(method, common.imageEffectOpaque);
    filters->AddImageFilter(filter);
}

void RemoveScriptImageFilter(MonoBehaviour& behaviour)
{
    if (behaviour.GetInstance() == nullptr || behaviour.GetMethod(kSlotOnRenderImage) == nullptr)
        return;
    if (ImageFilters* filters = CameraFilters(behaviour))
        filters->RemoveImageFilter(&behaviour, &RenderScriptImageFilter);
}

void RenderScriptImageFilter(Orvex::Component* component, RenderTexture* source, RenderTexture* destination)
{
    auto* behaviour = static_cast<MonoBehaviour*>(component);
    if (behaviour == nullptr || behaviour->IsTemplate())
        return;
    ManagedObject instance = behaviour->GetInstance();
    if (instance == nullptr)
        return;
    // Start may destroy the component: the instance is held across it.
    const ManagedGCHandle hold = ManagedGCHandleNewPinned(instance);
    behaviour->EnsureStart();
    ManagedMethod method =
        MonoBehaviour::IsInstanceAlive(instance) ? behaviour->GetMethod(kSlotOnRenderImage) : nullptr;
    if (method != nullptr)
    {
        ScriptingInvocation invocation(method);
        invocation.target = instance;
        invocation.objectInstanceID = behaviour->GetInstanceID();
        invocation.klass = behaviour->GetManagedClass();
        invocation.logException = true;
        invocation.AddObject(WrapperOf(source));
        invocation.AddObject(WrapperOf(destination));
        ManagedObject exception = nullptr;
        invocation.Invoke(&exception);
    }
    ManagedGCHandleFree(hold);
}
