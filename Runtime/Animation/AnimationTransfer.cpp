// The Animation component's stored form (version 3) and its registration.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 0x800);
    transfer.Transfer(m_Animations, "m_Animations", 0x800);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    if constexpr (std::is_same_v<TransferFunction, TolerantReadTransfer>)
    {
        if (transfer.IsOldVersion(2))
        {
            bool onlyIfVisible = false;
            transfer.Transfer(onlyIfVisible, "m_AnimateOnlyIfVisible");
            m_CullingType = onlyIfVisible ? kCullingBasedOnRenderers : kCullingAlwaysAnimate;
        }
    }
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 0x800);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    if (transfer.IsReading() && (m_CullingType == 2 || m_CullingType == 3))
        m_CullingType = kCullingBasedOnRenderers;
}

namespace
{
void InitializeAnimationClass()
{
    AnimationModule::StartLegacyRuntime();
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}
} // namespace

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Animation, &InitializeAnimationClass, nullptr,
                                          &AnimationModule::StopLegacyRuntime)
