// The Animator's stored form (version 3) and its class registration.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"

namespace
{
// Stored, but not animatable by a curve.
constexpr uint32_t kNotAnimatable = 0x800000;

void HandleTransformChanged(Object* receiver, int, MessageData* data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(data->GetInt());
}

void HandleAssetModified(Object* receiver, int, MessageData*)
{
    static_cast<Animator*>(receiver)->ClearBindings();
}

void HandleDidAddComponent(Object* receiver, int, MessageData* data)
{
    Object* added = data != nullptr ? static_cast<Object*>(data->GetPointer()) : nullptr;
    if (added != nullptr && added->IsDerivedFrom(ClassID(Renderer)))
        static_cast<Animator*>(receiver)->RefreshRenderers();
}
} // namespace

template <class TransferFunction> void AvatarReference::Transfer(TransferFunction& transfer)
{
    TransferPPtr(m_InstanceID, transfer);
}

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
    {
        if (transfer.IsOldVersionAtMost(2))
        {
            bool animatePhysics = false;
            transfer.Transfer(animatePhysics, "m_AnimatePhysics");
            m_UpdateMode = animatePhysics ? kUpdateAnimatePhysics : kUpdateNormal;
        }
    }
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kNotAnimatable);
    transfer.Transfer(m_LinearVelocityBlending, "m_LinearVelocityBlending", kNotAnimatable);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kNotAnimatable);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
    transfer.Align();
}

void Animator::InitializeClass()
{
    RegisterMessageHandler(ClassID(Animator), kTransformChanged, &HandleTransformChanged, kMessageParamInt);
    RegisterMessageHandler(ClassID(Animator), kDidModifyAnimatorController, &HandleAssetModified, 0);
    RegisterMessageHandler(ClassID(Animator), kDidModifyMotion, &HandleAssetModified, 0);
    RegisterMessageHandler(ClassID(Animator), kDidModifyAvatar, &HandleAssetModified, 0);
    RegisterMessageHandler(ClassID(Animator), kDidAddComponent, &HandleDidAddComponent, 2);
    AnimatorManager::Create();
}

void Animator::CleanupClass()
{
    AnimatorManager::Destroy();
}

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Animator, &Animator::InitializeClass, nullptr, &Animator::CleanupClass)
