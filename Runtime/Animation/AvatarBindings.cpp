#include "Runtime/Animation/AvatarBindings.h"
#include <algorithm>
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"

using strovan::float4;
using strovan::animation::AvatarConstant;
using strovan::animation::Skeleton;
using strovan::animation::SkeletonPose;

namespace
{
void OnNodeEvent(void* userData, Object* object, ObjectEventKind kind)
{
    if (kind != kObjectEventWillDestroy)
        return;
    AvatarBindings& bindings = *static_cast<AvatarBindings*>(userData);
    std::replace(bindings.nodes.begin(), bindings.nodes.end(), static_cast<Transform*>(object),
                 static_cast<Transform*>(nullptr));
    bindings.tracked.erase(std::remove(bindings.tracked.begin(), bindings.tracked.end(), object),
                           bindings.tracked.end());
}

void TrackNodes(AvatarBindings& bindings)
{
    for (Transform* transform : bindings.nodes)
    {
        if (transform == nullptr ||
            std::find(bindings.tracked.begin(), bindings.tracked.end(), transform) != bindings.tracked.end())
            continue;
        transform->AddEvent(&OnNodeEvent, &bindings);
        bindings.tracked.push_back(transform);
    }
}

const char* LastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}
} // namespace

AvatarBindings* CreateAvatarBindings(Transform& root, const AvatarConstant& avatar)
{
    AvatarBindings* bindings = new AvatarBindings();
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0)
        return bindings;
    std::vector<TransformPathEntry> entries;
    CollectTransformPaths(root, entries);
    bindings->nodes.resize(skeleton->m_Count, nullptr);
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        bindings->nodes[i] = FindTransformPath(entries, skeleton->m_ID.Get()[i]);
    TrackNodes(*bindings);
    return bindings;
}

AvatarBindings* CreateOptimizedAvatarBindings(Transform& root, const AvatarConstant& avatar,
                                              const std::map<uint32_t, std::string>* names)
{
    AvatarBindings* bindings = new AvatarBindings();
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0)
        return bindings;
    bindings->nodes.resize(skeleton->m_Count, nullptr);
    bindings->nodes[0] = &root;
    for (int c = 0; c < root.GetChildrenCount(); ++c)
    {
        Transform& child = root.GetChild(c);
        const Orvex::GameObject* gameObject = child.GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        const std::string name = gameObject->GetName();
        const uint32_t ownPath = AppendPathComponent(0, name.c_str());
        for (uint32_t i = 1; i < skeleton->m_Count; ++i)
        {
            if (bindings->nodes[i] != nullptr)
                continue;
            const uint32_t id = skeleton->m_ID.Get()[i];
            bool exposes = id == ownPath;
            if (!exposes && names != nullptr)
            {
                const auto found = names->find(id);
                exposes = found != names->end() && name == LastPathComponent(found->second);
            }
            if (exposes)
            {
                bindings->nodes[i] = &child;
                break;
            }
        }
    }
    TrackNodes(*bindings);
    return bindings;
}

void DestroyAvatarBindings(AvatarBindings* bindings)
{
    if (bindings == nullptr)
        return;
    for (Object* object : bindings->tracked)
        object->RemoveEvent(&OnNodeEvent, bindings);
    delete bindings;
}

void WriteSkeletonPoseToTransforms(const AvatarBindings& bindings, const SkeletonPose& pose)
{
    const size_t count = std::min<size_t>(bindings.nodes.size(), pose.m_Count);
    for (size_t i = 1; i < count; ++i)
    {
        Transform* transform = bindings.nodes[i];
        if (transform == nullptr)
            continue;
        const strovan::xform& x = pose[int32_t(i)];
        transform->SetLocalPositionWithoutNotification(Vector3f(x.t.x, x.t.y, x.t.z));
        transform->SetLocalRotationWithoutNotification(NormalizeRotation(x.q.x, x.q.y, x.q.z, x.q.w));
    }
}

void FillSkeletonValueBindings(const AvatarBindings& avatar, const AnimatorGenericBindings& animated, int32_t* out)
{
    const size_t count = avatar.nodes.size();
    std::fill(out, out + 3 * count, -1);
    for (const TransformCurveTarget& target : animated.transformTargets)
    {
        if (target.channel < 1 || target.channel > 3 || target.transform == nullptr)
            continue;
        for (size_t node = 0; node < count; ++node)
            if (avatar.nodes[node] == target.transform && out[3 * node + target.channel - 1] == -1)
                out[3 * node + target.channel - 1] = int32_t(target.index);
    }
}

void FillSkeletonValueBindingsByPath(const AvatarConstant& avatar, const ControllerBindingSet& set,
                                     const AnimatorGenericBindings& animated, int32_t* out)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return;
    std::fill(out, out + 3 * size_t(skeleton->m_Count), -1);
    for (size_t i = 0; i < animated.transformTargets.size() && i < set.transformBindings.size(); ++i)
    {
        const TransformCurveTarget& target = animated.transformTargets[i];
        if (target.channel < 1 || target.channel > 3)
            continue;
        const int32_t node = FindSkeletonNode(*skeleton, set.transformBindings[i].path);
        if (node >= 0 && out[3 * node + target.channel - 1] == -1)
            out[3 * node + target.channel - 1] = int32_t(target.index);
    }
}

void WriteOptimizedExposedTransforms(const AvatarBindings& bindings, const SkeletonPose& globalPose)
{
    const size_t count = std::min<size_t>(bindings.nodes.size(), globalPose.m_Count);
    for (size_t i = 1; i < count; ++i)
    {
        Transform* transform = bindings.nodes[i];
        if (transform == nullptr)
            continue;
        const strovan::xform& x = globalPose[int32_t(i)];
        transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z),
                                          NormalizeRotation(x.q.x, x.q.y, x.q.z, x.q.w));
    }
}
