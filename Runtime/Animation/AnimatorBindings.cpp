#include "Runtime/Animation/AnimatorBindings.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"

using namespace strovan::animation;
using strovan::BlobArray;
using strovan::float4;

namespace
{
constexpr float kTrimTolerance = 1e-5f;

void WalkTransformPaths(Transform& transform, uint32_t hash, std::vector<TransformPathEntry>& out)
{
    out.push_back(TransformPathEntry{hash, &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        Orvex::GameObject* gameObject = child.GetGameObjectPtr();
        const char* name = gameObject != nullptr ? gameObject->GetName() : "";
        WalkTransformPaths(child, AppendPathComponent(hash, name), out);
    }
}


// The avatar node of the path is one of the human's bones (fingers included).
bool IsHumanBonePath(const AvatarConstant& avatar, uint32_t pathHash)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const strovan::human::HumanDescription* human = avatar.m_Humanoid.Get();
    if (skeleton == nullptr || human == nullptr || avatar.m_AvatarToHumanoidIndex.IsNull())
        return false;
    const int32_t node = FindSkeletonNode(*skeleton, pathHash);
    if (node < 0 || uint32_t(node) >= avatar.m_AvatarToHumanoidCount)
        return false;
    const int32_t humanNode = avatar.m_AvatarToHumanoidIndex.Get()[node];
    if (humanNode < 0)
        return false;
    auto holds = [humanNode](const int32_t* begin, const int32_t* end) { return std::find(begin, end, humanNode) != end; };
    return holds(std::begin(human->m_HumanBoneIndex), std::end(human->m_HumanBoneIndex)) ||
           (human->m_HasLeftHand && holds(std::begin(human->m_LeftHand.m_HandBoneIndex),
                                          std::end(human->m_LeftHand.m_HandBoneIndex))) ||
           (human->m_HasRightHand && holds(std::begin(human->m_RightHand.m_HandBoneIndex),
                                           std::end(human->m_RightHand.m_HandBoneIndex)));
}

void OnTargetEvent(void* userData, Object* object, ObjectEventKind kind)
{
    if (kind != kObjectEventWillDestroy)
        return;
    AnimatorGenericBindings& bindings = *static_cast<AnimatorGenericBindings*>(userData);
    for (TransformCurveTarget& target : bindings.transformTargets)
        if (target.transform == object)
            target.transform = nullptr;
    for (std::vector<GenericCurveTarget>* list : {&bindings.floatTargets, &bindings.referenceTargets})
        for (GenericCurveTarget& target : *list)
            if (target.targetObject == object)
                target = GenericCurveTarget();
    bindings.tracked.erase(std::remove(bindings.tracked.begin(), bindings.tracked.end(), object), bindings.tracked.end());
    bindings.boundLeafChildren.clear();
}

// The animator transform's children, when every one is a bound transform without children.
std::vector<Transform*> BoundLeafChildren(const AnimatorGenericBindings& bindings, const Transform& animatorTransform)
{
    std::vector<Transform*> children;
    for (int i = 0; i < animatorTransform.GetChildrenCount(); ++i)
    {
        Transform* child = animatorTransform.GetChildPtr(i);
        const bool bound = std::any_of(bindings.transformTargets.begin(), bindings.transformTargets.end(),
                                       [child](const TransformCurveTarget& t) { return t.transform == child; });
        if (!bound || child->GetChildrenCount() != 0)
            return {};
        children.push_back(child);
    }
    return children;
}

void Track(AnimatorGenericBindings& bindings, Object* object)
{
    if (object == nullptr || std::find(bindings.tracked.begin(), bindings.tracked.end(), object) != bindings.tracked.end())
        return;
    object->AddEvent(&OnTargetEvent, &bindings);
    bindings.tracked.push_back(object);
}

float4 Present(const Transform& transform, uint32_t channel)
{
    switch (channel)
    {
    case kChannelPosition:
    {
        const Vector3f& p = transform.GetLocalPosition();
        return float4(p.x, p.y, p.z, 0.0f);
    }
    case kChannelRotation:
    {
        const Quaternionf& q = transform.GetLocalRotation();
        return float4(q.x, q.y, q.z, q.w);
    }
    default:
    {
        const Vector3f& s = transform.GetLocalScale();
        return float4(s.x, s.y, s.z, 1.0f);
    }
    }
}

} // namespace

Quaternionf NormalizeRotation(float x, float y, float z, float w)
{
    const float lengthSquared = x * x + y * y + z * z + w * w;
    if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared))
        return Quaternionf::identity();
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return Quaternionf(x * inverse, y * inverse, z * inverse, w * inverse);
}

void CollectTransformPaths(Transform& root, std::vector<TransformPathEntry>& out)
{
    WalkTransformPaths(root, 0, out);
}

Transform* FindTransformPath(const std::vector<TransformPathEntry>& entries, uint32_t hash)
{
    for (const TransformPathEntry& entry : entries)
        if (entry.pathHash == hash)
            return entry.transform;
    return nullptr;
}

uint32_t CountKeptTransformBindings(const ControllerBindingSet& set, const std::vector<Transform*>& targets)
{
    uint32_t kept = set.varyingTransformCount;
    uint32_t offset = 0;
    for (uint32_t i = set.varyingTransformCount; i < set.transformBindings.size(); ++i)
    {
        const uint32_t channel = set.transformBindings[i].attribute;
        const uint32_t count = BindingCurveCount(4, channel);
        if (i < targets.size() && targets[i] != nullptr && channel >= kChannelPosition && channel <= kChannelScale &&
            offset + count <= set.constantValues.size())
        {
            const float4 present = Present(*targets[i], channel);
            const float presentValues[4] = {present.x, present.y, present.z, present.w};
            for (uint32_t k = 0; k < count; ++k)
                if (std::fabs(presentValues[k] - set.constantValues[offset + k]) > kTrimTolerance)
                    kept = i + 1;
        }
        offset += count;
    }
    return kept;
}

AnimatorGenericBindings* BindAnimatorHierarchy(const ControllerBindingSet& set, Transform& animatorTransform,
                                               const AvatarConstant* avatar, bool trimConstants,
                                               strovan::memory::Allocator& allocator)
{
    std::vector<TransformPathEntry> entries;
    WalkTransformPaths(animatorTransform, 0, entries);
    auto* bindings = new AnimatorGenericBindings();

    const bool humanoid = IsHumanoidAvatar(avatar);
    std::vector<Transform*> found(set.transformBindings.size());
    for (size_t i = 0; i < set.transformBindings.size(); ++i)
        if (!humanoid || !IsHumanBonePath(*avatar, set.transformBindings[i].path))
            found[i] = FindTransformPath(entries, set.transformBindings[i].path);
    const uint32_t kept = trimConstants ? CountKeptTransformBindings(set, found) : uint32_t(found.size());
    bindings->onlyVaryingTransformsKept = trimConstants && kept == set.varyingTransformCount;

    int32_t channelCounts[3] = {};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const uint32_t channel = set.transformBindings[i].attribute;
        const bool isChannel = channel >= kChannelPosition && channel <= kChannelScale;
        TransformCurveTarget target{channel, isChannel ? uint32_t(channelCounts[channel - kChannelPosition]) : 0u,
                                    found[i]};
        if (isChannel && target.transform != nullptr)
        {
            bindings->channelMask |= channel == kChannelScale ? 11u : 3u;
            if (target.transform->IsDerivedFrom(ClassID(RectTransform)))
                bindings->hasRectTransform = true;
            if (target.transform == &animatorTransform)
            {
                int32_t* root[3] = {&bindings->rootPositionIndex, &bindings->rootRotationIndex, &bindings->rootScaleIndex};
                *root[channel - kChannelPosition] = channelCounts[channel - kChannelPosition];
            }
        }
        if (isChannel)
            ++channelCounts[channel - kChannelPosition];
        bindings->transformTargets.push_back(target);
    }
    for (const CurveBindingKey& key : set.floatBindings)
    {
        GenericCurveTarget target;
        if (Transform* transform = FindTransformPath(entries, key.path))
            if (BindGenericFloat(key, *transform, target) == -1)
                target = GenericCurveTarget();
        bindings->floatTargets.push_back(target);
    }
    for (const CurveBindingKey& key : set.referenceBindings)
    {
        GenericCurveTarget target;
        if (Transform* transform = FindTransformPath(entries, key.path))
            if (BindGenericReference(key, *transform, target) == -1)
                target = GenericCurveTarget();
        bindings->referenceTargets.push_back(target);
    }

    // The bound values: the set's description without the trimmed transform bindings.
    const uint32_t dropped = uint32_t(set.transformBindings.size()) - kept;
    ValueArrayConstant* values = strovan::memory::New<ValueArrayConstant>(allocator);
    if (values == nullptr)
    {
        DestroyAnimatorBindings(bindings);
        return nullptr;
    }
    values->m_ValueArray.count = set.values->m_ValueArray.count - dropped;
    values->m_ValueArray.data = set.values->m_ValueArray.data.Get();
    bindings->values = values;
    bindings->defaultValues = CreateValueArray(values, allocator);
    if (bindings->defaultValues == nullptr)
    {
        DestroyAnimatorBindings(bindings);
        return nullptr;
    }

    for (const TransformCurveTarget& target : bindings->transformTargets)
        Track(*bindings, target.transform);
    for (const GenericCurveTarget& target : bindings->floatTargets)
        Track(*bindings, target.targetObject);
    for (const GenericCurveTarget& target : bindings->referenceTargets)
        Track(*bindings, target.targetObject);
    bindings->boundLeafChildren = BoundLeafChildren(*bindings, animatorTransform);
    for (const std::vector<GenericCurveTarget>* list : {&bindings->floatTargets, &bindings->referenceTargets})
        for (const GenericCurveTarget& target : *list)
            bindings->notifiesTargets = bindings->notifiesTargets || target.kind != kCurveUnbound;

    // Defaults: what the targets hold now.
    ValueArray& defaults = *bindings->defaultValues;
    for (const TransformCurveTarget& target : bindings->transformTargets)
    {
        if (target.channel < kChannelPosition || target.channel > kChannelScale)
            continue;
        const uint32_t c = target.channel - kChannelPosition;
        BlobArray<float4>& array = c == 0 ? defaults.m_PositionValues : c == 1 ? defaults.m_QuaternionValues : defaults.m_ScaleValues;
        if (target.transform != nullptr && target.index < array.count)
            array[target.index] = Present(*target.transform, target.channel);
    }
    for (size_t i = 0; i < bindings->floatTargets.size() && i < defaults.m_FloatValues.count; ++i)
        if (bindings->floatTargets[i].kind != kCurveUnbound)
            defaults.m_FloatValues[i] = GetGenericFloat(bindings->floatTargets[i]);
    for (size_t i = 0; i < bindings->referenceTargets.size() && i < defaults.m_IntValues.count; ++i)
        if (bindings->referenceTargets[i].kind != kCurveUnbound)
            defaults.m_IntValues[i] = GetGenericReference(bindings->referenceTargets[i]);
    return bindings;
}

void DestroyAnimatorBindings(AnimatorGenericBindings* bindings)
{
    if (bindings == nullptr)
        return;
    for (Object* object : bindings->tracked)
        object->RemoveEvent(&OnTargetEvent, bindings);
    delete bindings;
}

void WriteFloatTargets(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    Object* current = nullptr;
    for (size_t i = 0; i < bindings.floatTargets.size() && i < values.m_FloatValues.count; ++i)
    {
        const GenericCurveTarget& target = bindings.floatTargets[i];
        if (target.kind == kCurveUnbound || !SetGenericFloat(target, values.m_FloatValues[i]))
            continue;
        if (target.targetObject->IsDerivedFrom(ClassID(RectTransform)))
            static_cast<Transform*>(target.targetObject)->SetHasChanged(true);
        if (target.targetObject != current)
        {
            if (current != nullptr)
                NotifyTargetChanged(*current);
            current = target.targetObject;
        }
    }
    if (current != nullptr)
        NotifyTargetChanged(*current);
}

void WriteReferenceTargets(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    Object* current = nullptr;
    for (size_t i = 0; i < bindings.referenceTargets.size() && i < values.m_IntValues.count; ++i)
    {
        const GenericCurveTarget& target = bindings.referenceTargets[i];
        if (target.kind == kCurveUnbound || !SetGenericReference(target, values.m_IntValues[i]))
            continue;
        if (target.targetObject != current)
        {
            if (current != nullptr)
                NotifyTargetChanged(*current);
            current = target.targetObject;
        }
    }
    if (current != nullptr)
        NotifyTargetChanged(*current);
}

namespace
{
void WriteChannel(Transform& transform, uint32_t channel, const float4& value)
{
    switch (channel)
    {
    case kChannelPosition:
        transform.SetLocalPositionWithoutNotification(Vector3f(value.x, value.y, value.z));
        break;
    case kChannelRotation:
        transform.SetLocalRotationWithoutNotification(NormalizeRotation(value.x, value.y, value.z, value.w));
        break;
    default:
        transform.SetLocalScaleWithoutNotification(Vector3f(value.x, value.y, value.z));
        transform.UpdateScaleKind();
        break;
    }
}

const BlobArray<float4>& ChannelArray(const ValueArray& values, uint32_t channel)
{
    return channel == kChannelPosition ? values.m_PositionValues
           : channel == kChannelRotation ? values.m_QuaternionValues
                                         : values.m_ScaleValues;
}
} // namespace

void WriteTransformTargets(const AnimatorGenericBindings& bindings, const ValueArray& values, const Transform* excluded)
{
    for (const TransformCurveTarget& target : bindings.transformTargets)
    {
        if (target.transform == nullptr || target.transform == excluded || target.channel < kChannelPosition ||
            target.channel > kChannelScale)
            continue;
        const BlobArray<float4>& array = ChannelArray(values, target.channel);
        if (target.index < array.count)
            WriteChannel(*target.transform, target.channel, array[target.index]);
    }
}

void WriteRootTransform(const AnimatorGenericBindings& bindings, const ValueArray& values, Transform& animatorTransform,
                        bool keepPositionAndRotation)
{
    const int32_t indices[3] = {keepPositionAndRotation ? -1 : bindings.rootPositionIndex,
                                keepPositionAndRotation ? -1 : bindings.rootRotationIndex, bindings.rootScaleIndex};
    for (uint32_t c = 0; c < 3; ++c)
    {
        const BlobArray<float4>& array = ChannelArray(values, kChannelPosition + c);
        if (indices[c] >= 0 && uint32_t(indices[c]) < array.count)
            WriteChannel(animatorTransform, kChannelPosition + c, array[uint32_t(indices[c])]);
    }
    animatorTransform.SendPendingTransformChanged();
}

bool SendBoundLeafChanges(const AnimatorGenericBindings& bindings, const Transform& animatorTransform)
{
    const std::vector<Transform*>& leaves = bindings.boundLeafChildren;
    if (leaves.empty() || size_t(animatorTransform.GetChildrenCount()) != leaves.size())
        return false;
    for (size_t i = 0; i < leaves.size(); ++i)
        if (animatorTransform.GetChildPtr(int(i)) != leaves[i])
            return false;
    bool all = true;
    // A leaf that has gained children since the bind may have more pending below it.
    for (Transform* leaf : leaves)
        all = leaf->GetChildrenCount() == 0 && leaf->SendPendingChangeIfSilent() && all;
    return all;
}

bool HasRootTransformBindings(const AnimatorGenericBindings& bindings, bool ignorePositionAndRotation)
{
    if (bindings.rootScaleIndex != -1)
        return true;
    return !ignorePositionAndRotation && (bindings.rootPositionIndex != -1 || bindings.rootRotationIndex != -1);
}
