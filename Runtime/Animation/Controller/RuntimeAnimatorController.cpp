#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipSetHolder.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label)
    : NamedObject(label), m_Users(this, kMemAnimation), m_Dependencies(kMemAnimation)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // A controller destroyed without its cleanup must not stay linked to live clips.
    ClearDependencies();
}

void RuntimeAnimatorController::CleanupBeforeDelete()
{
    NotifyUsersOfChange();
    ClearDependencies();
    m_Users.Clear();
    Super::CleanupBeforeDelete();
}

void RuntimeAnimatorController::UpdateDependencies()
{
    ClearDependencies();
    dynamic_array<PPtr<AnimationClip>> clips(kMemAnimation);
    CopyAnimationClips(clips);
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Get())
        {
            clip->LinkUser(&RuntimeAnimatorController::OnDidModifyMotion, this);
            m_Dependencies.push_back(clip->GetInstanceID());
        }
}

std::shared_ptr<const ClipSetHolder> RuntimeAnimatorController::GetClipSet()
{
    const strovan::animation::ControllerConstant* constant = GetControllerConstant();
    if (constant == nullptr)
    {
        m_ClipSet.reset();
        return nullptr;
    }
    if (!m_ClipSet || !m_ClipSet->IsBuiltFrom(constant, GetAnimationClips()))
        m_ClipSet = BuildClipSetHolder(*constant, GetAnimationClips());
    return m_ClipSet;
}

void RuntimeAnimatorController::DropClipSet()
{
    m_ClipSet.reset();
}

void RuntimeAnimatorController::NotifyUsersOfChange()
{
    // The clip set reads the clips' data: a changed clip needs a new one.
    DropClipSet();
    MessageData data;
    m_Users.SendMessage(kDidModifyAnimatorController, data);
}

void RuntimeAnimatorController::ClearDependencies()
{
    for (InstanceID id : m_Dependencies)
        if (AnimationClip* clip = dynamic_cast<AnimationClip*>(Object::IDToPointer(id)))
            clip->UnlinkUser(&RuntimeAnimatorController::OnDidModifyMotion, this);
    m_Dependencies.clear();
}

void RuntimeAnimatorController::OnDidModifyMotion(void* controller)
{
    static_cast<RuntimeAnimatorController*>(controller)->NotifyUsersOfChange();
}

IMPLEMENT_SERIALIZED_CLASS(RuntimeAnimatorController)
