#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
// The engine's animation interface; the animator adds its services to it.
class StrovanAnimation : public IAnimation
{
};

void NoOperation()
{
}

void RegisterModule(ModuleCallbackTable& table)
{
    table.initialize.Register(&AnimationModule::StartAnimationModule);
    table.noOperation.Register(&NoOperation);
    table.cleanup.Register(&AnimationModule::StopAnimationModule);
}
} // namespace

namespace AnimationModule
{
void StartAnimationModule(void*)
{
    // The skinned mesh renderer's pose hook waits for the animator.
    InitializeNameHashTable();
    if (GetAnimationInterface() == nullptr)
        SetAnimationInterface(new StrovanAnimation());
}

void StopAnimationModule()
{
    IAnimation* animation = GetAnimationInterface();
    SetAnimationInterface(nullptr);
    delete animation;
}

void StartLegacyRuntime()
{
    AnimationClip::SetLegacyStateRebindHook(&AnimationState::OnClipChangedHook);
    AnimationManager::Create();
}

void StopLegacyRuntime()
{
    AnimationClip::SetLegacyStateRebindHook(nullptr);
    AnimationManager::Destroy();
}

void AddModuleRegistration()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    ::AddModuleRegistration(&RegisterModule);
}
} // namespace AnimationModule
