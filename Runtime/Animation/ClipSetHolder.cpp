#include "Runtime/Animation/ClipSetHolder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"

using namespace strovan::animation;

namespace
{
constexpr uint32_t kHolderBlockSize = 4096;

const void* MuscleClipOf(const PPtr<AnimationClip>& reference)
{
    AnimationClip* clip = reference.Get();
    return clip != nullptr && clip->GetMuscleClipSize() != 0 ? clip->GetMuscleClip() : nullptr;
}

// A layer moves the root when its mask is empty or lets the root (path hash 0) through.
bool LayerMovesRoot(const LayerConstant& layer)
{
    const SkeletonMask* mask = layer.m_SkeletonMask.Get();
    bool moves = mask == nullptr || mask->m_Data.count == 0;
    for (uint32_t e = 0; !moves && e < mask->m_Data.count; ++e)
        moves = mask->m_Data[e].m_PathHash == 0 && mask->m_Data[e].m_Weight > 0.0f;
    return moves;
}
} // namespace

ClipSetHolder::ClipSetHolder() : allocator(kHolderBlockSize), clips(kMemAnimation)
{
}

ClipSetHolder::~ClipSetHolder() = default;

bool ClipSetHolder::IsBuiltFrom(const ControllerConstant* constant,
                                const dynamic_array<PPtr<AnimationClip>>& clipList) const
{
    if (constant != controller || clipList.size() != clips.size())
        return false;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clipList[i].GetInstanceID() != clips[i].first || MuscleClipOf(clipList[i]) != clips[i].second)
            return false;
    return true;
}

std::shared_ptr<const ClipSetHolder> BuildClipSetHolder(const ControllerConstant& controller,
                                                        const dynamic_array<PPtr<AnimationClip>>& clips)
{
    auto holder = std::make_shared<ClipSetHolder>();
    holder->controller = &controller;
    for (const PPtr<AnimationClip>& clip : clips)
        holder->clips.push_back({clip.GetInstanceID(), MuscleClipOf(clip)});
    holder->bindingSet.reset(BuildControllerBindingSet(controller, clips, holder->allocator));
    holder->genericAvatar =
        BuildAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, strovan::xform(), holder->allocator);
    const uint32_t layerCount = controller.m_LayerArray.count;
    bool* layerRootMotion = layerCount ? strovan::memory::NewArray<bool>(holder->allocator, layerCount) : nullptr;
    if (!holder->bindingSet || holder->genericAvatar == nullptr || (layerCount != 0 && layerRootMotion == nullptr))
        return nullptr;
    for (uint32_t l = 0; l < layerCount; ++l)
        layerRootMotion[l] = LayerMovesRoot(*controller.m_LayerArray[l]);
    holder->layerRootMotion = layerRootMotion;
    return holder;
}
