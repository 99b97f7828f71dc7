// The clip's six transfer passes: plain or compressed rotation curves, the muscle clip in
// the clip's allocator, and the conversions of older stored clips.
#include <cstring>
#include <type_traits>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/TransferRemainingBytes.h"

namespace
{
template <class TransferFunction> constexpr bool kIsTolerant = std::is_same_v<TransferFunction, TolerantReadTransfer>;
} // namespace

template <class TransferFunction> void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    const bool skipCompressed = (transfer.GetFlags() & kSkipCompressedCurvesFlag) != 0;
    if (!transfer.IsReading())
    {
        if (!m_Compressed)
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
            dynamic_array<CompressedAnimationCurve> none(kMemAnimation);
            transfer.Transfer(none, "m_CompressedRotationCurves", 1);
            return;
        }
        QuaternionCurves none(kMemAnimation);
        transfer.Transfer(none, "m_RotationCurves", 1);
        if (skipCompressed)
            return;
        dynamic_array<CompressedAnimationCurve> compressed(kMemAnimation);
        if (!transfer.IsBuildingTypeTree())
            BuildCompressedRotationCurves(compressed);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
        return;
    }

    if (!m_Compressed)
    {
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
        dynamic_array<CompressedAnimationCurve> discarded(kMemAnimation);
        transfer.Transfer(discarded, "m_CompressedRotationCurves", 1);
        return;
    }
    QuaternionCurves discarded(kMemAnimation);
    transfer.Transfer(discarded, "m_RotationCurves", 1);
    if (skipCompressed)
        return;
    dynamic_array<CompressedAnimationCurve> compressed(kMemAnimation);
    transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
    if (transfer.DidReadLastField())
        ExpandCompressedRotationCurves(compressed);
}

template <class TransferFunction> void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    transfer.SetUserData(&m_ClipAllocator);
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    if (m_MuscleClip == nullptr)
    {
        // The stored size is only a hint for one block: capped by what the data has left.
        size_t hint = m_MuscleClipSize;
        if (transfer.IsReading())
            hint = std::min(hint, TransferRemainingBytes(transfer));
        CreateMuscleClip(uint32_t(hint));
    }
    if (m_MuscleClip != nullptr)
        transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
    else
    {
        // The heap refused the block: the data is still visited, into a scratch record.
        strovan::animation::ClipMuscleConstant scratch;
        transfer.Transfer(scratch, "m_MuscleClip");
    }
    transfer.SetUserData(nullptr);
}

template <class TransferFunction> void AnimationClip::ConvertOldData(TransferFunction& transfer)
{
    if constexpr (kIsTolerant<TransferFunction>)
    {
        if (transfer.IsOldVersionAtMost(4) && !IsHumanoidClip())
        {
            static const char* const kRenames[][2] = {
                {"MotionT.x", "RootT.x"}, {"MotionT.y", "RootT.y"}, {"MotionT.z", "RootT.z"},
                {"MotionQ.x", "RootQ.x"}, {"MotionQ.y", "RootQ.y"}, {"MotionQ.z", "RootQ.z"},
                {"MotionQ.w", "RootQ.w"},
            };
            for (FloatCurve& curve : m_FloatCurves)
            {
                if (curve.classID != 95)
                    continue;
                for (const auto& rename : kRenames)
                    if (curve.attribute == rename[0])
                    {
                        curve.attribute = rename[1];
                        curve.hash = 0;
                        break;
                    }
            }
        }
        if (transfer.IsOldVersionAtMost(5))
        {
            int32_t animationType = 1;
            transfer.Transfer(animationType, "m_AnimationType");
            m_Legacy = animationType == 1;
        }
    }
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    transfer.Transfer(m_Legacy, "m_Legacy");
    transfer.Transfer(m_Compressed, "m_Compressed", 16);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", 16);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", 1);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", 1);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", 1);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", 1);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    TransferMuscleClip(transfer);
    if (transfer.IsReading())
    {
        // A read array without storage takes the clip's own label.
        if (m_ClipBindingConstant.genericBindings.capacity() == 0)
            m_ClipBindingConstant.genericBindings = dynamic_array<GenericBinding>(GetMemoryLabel());
        if (m_ClipBindingConstant.pptrCurveMapping.capacity() == 0)
            m_ClipBindingConstant.pptrCurveMapping = dynamic_array<PPtr<Object>>(GetMemoryLabel());
    }
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    if constexpr (kIsTolerant<TransferFunction>)
    {
        ConvertOldData(transfer);
        AppendBindingsFromMuscleClip();
    }
    transfer.Transfer(m_Events, "m_Events", 1);
}

namespace
{
void RegisterClipFieldRenames()
{
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}
} // namespace

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(AnimationClip, &RegisterClipFieldRenames, nullptr, nullptr)
