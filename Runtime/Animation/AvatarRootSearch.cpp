#include "Runtime/Animation/AvatarRootSearch.h"
#include <vector>
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"

using strovan::animation::Skeleton;

namespace
{
const char* NameOf(Transform& transform)
{
    const Orvex::GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

void Collect(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        Collect(transform.GetChild(i), out);
}

// The skeleton nodes below parent found at their places below the transform.
int MatchChildren(const Skeleton& skeleton, Transform& transform, uint32_t parent, uint32_t pathHash)
{
    if (parent >= skeleton.m_Count)
        return 0;
    const int children = transform.GetChildrenCount();
    int score = 0;
    int found = 0;
    for (uint32_t j = parent; j < skeleton.m_Count && children > 0; ++j)
    {
        if (skeleton.Parent(int32_t(j)) != int32_t(parent))
            continue;
        // A hierarchy stored in the skeleton's order matches at the first child tried.
        for (int m = 0; m < children; ++m)
        {
            Transform& child = transform.GetChild((found + m) % children);
            const uint32_t childHash = AppendPathComponent(pathHash, NameOf(child));
            if (childHash != skeleton.m_ID.Get()[j])
                continue;
            score += 1 + MatchChildren(skeleton, child, j, childHash);
            ++found;
            break;
        }
    }
    return score;
}

int MatchFlat(const Skeleton& skeleton, Transform& transform)
{
    int score = 0;
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        const uint32_t hash = AppendPathComponent(0, NameOf(transform.GetChild(c)));
        for (uint32_t j = 0; j < skeleton.m_Count; ++j)
            if (skeleton.m_ID.Get()[j] == hash)
                ++score;
    }
    return score;
}
} // namespace

Transform* FindAvatarRoot(const Skeleton& skeleton, Transform& start, bool hasTransformHierarchy)
{
    std::vector<Transform*> candidates;
    candidates.reserve(2 * size_t(skeleton.m_Count));
    Collect(start, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    const int count = int(candidates.size());
    for (int i = 0; i < count; ++i)
    {
        const int score = hasTransformHierarchy ? MatchChildren(skeleton, *candidates[size_t(i)], 0, 0)
                                                : MatchFlat(skeleton, *candidates[size_t(i)]);
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[size_t(i)];
        }
        if (bestScore >= count - 1 - i)
            break;
    }
    return best;
}
