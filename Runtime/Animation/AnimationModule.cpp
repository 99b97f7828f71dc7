#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorSkinning.h"
#include "Runtime/Animation/GenericBindingCache.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
// The engine's animation interface: the animator's skeleton and fence, and the registry of
// custom curve bindings.
class StrovanAnimation : public IAnimation
{
public:
    bool GetSkeletonNodeIndices(Object& animator, const uint32_t* boneHashes, int count, uint16_t* nodeIndices) override
    {
        return animator.IsDerivedFrom(ClassID(Animator)) &&
               ::GetSkeletonNodeIndices(static_cast<Animator&>(animator), boneHashes, count, nodeIndices);
    }
    void RegisterAnimationBinding(int classID, int customType, IAnimationBinding* binding) override
    {
        RegisterCustomBinding(classID, customType, binding);
    }
    JobFence* GetJobFence(Object& animator) override
    {
        return animator.IsDerivedFrom(ClassID(Animator)) ? &GetAnimatorJobFence(static_cast<Animator&>(animator))
                                                         : nullptr;
    }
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
    InstallAnimatorSkinningServices();
}

void StopAnimationModule()
{
    UninstallAnimatorSkinningServices();
    IAnimation* animation = GetAnimationInterface();
    SetAnimationInterface(nullptr);
    delete animation;
    ReleaseGenericBindingCache();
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
