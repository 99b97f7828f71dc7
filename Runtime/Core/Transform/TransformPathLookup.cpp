// Finding transforms by name paths ("a/b", "../c", "/root/d") and naming a transform's path.
#include "Runtime/Core/Transform/Transform.h"
#include <string_view>
#include "Runtime/Core/GameObjects/GameObject.h"

namespace
{
constexpr int kMaxFindDepth = 2000;

// Nesting of path lookups, which can recurse through "/" and "../" segments.
int gFindDepth = 0;
struct FindDepthGuard
{
    FindDepthGuard() { ++gFindDepth; }
    ~FindDepthGuard() { --gFindDepth; }
    FindDepthGuard(const FindDepthGuard&) = delete;
    FindDepthGuard& operator=(const FindDepthGuard&) = delete;
};

Transform* FindByPathFromActiveLists(std::string_view path);

// Only main-thread objects; a transform without a game object has no name to match.
bool ChildNameEquals(const Transform& child, std::string_view name)
{
    return child.GetGameObjectPtr() != nullptr &&
           std::string_view(child.GetGameObjectPtr()->GetName()) == name;
}

Transform* FindInChildren(Transform& transform, std::string_view path, bool activeOnly)
{
    FindDepthGuard guard;
    if (gFindDepth > kMaxFindDepth)
        return nullptr;
    if (path.empty())
        return &transform;
    if (path.front() == '/')
        return FindByPathFromActiveLists(path);
    if (path == "..")
        return transform.GetParent();
    if (path.substr(0, 3) == "../")
    {
        Transform* parent = transform.GetParent();
        return parent != nullptr ? FindInChildren(*parent, path.substr(3), false) : nullptr;
    }

    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChildPtr(i);
        if (child == nullptr || !ChildNameEquals(*child, segment))
            continue;
        if (activeOnly && !child->GetGameObjectPtr()->IsActiveInHierarchy())
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A later child of the same name is tried when this one has no match deeper down.
        if (Transform* found = FindInChildren(*child, path.substr(slash + 1), false))
            return found;
    }
    return nullptr;
}

Transform* FindByPathFromActiveLists(std::string_view path)
{
    bool rootsOnly = false;
    if (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
        rootsOnly = true;
    }
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (int list = Orvex::GameObject::kTaggedActiveList; list <= Orvex::GameObject::kUntaggedActiveList;
         ++list)
    {
        Orvex::ActiveGameObjectNode* head = Orvex::GetActiveGameObjectList(list);
        if (head == nullptr)
            continue;
        for (Orvex::ActiveGameObjectNode* node = head->next; node != nullptr && node != head;
             node = node->next)
        {
            Orvex::GameObject* gameObject = node->owner;
            if (gameObject == nullptr || std::string_view(gameObject->GetName()) != segment)
                continue;
            Transform* transform = gameObject->GetTransformPtr();
            if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
                continue;
            if (slash == std::string_view::npos)
                return transform;
            if (Transform* found = FindInChildren(*transform, path.substr(slash + 1), true))
                return found;
        }
    }
    return nullptr;
}
} // namespace

Transform* Transform::Find(const char* path, bool activeOnly)
{
    return FindInChildren(*this, path != nullptr ? path : "", activeOnly);
}

Transform* FindGameObjectByPath(const char* path)
{
    FindDepthGuard guard;
    if (gFindDepth > kMaxFindDepth)
        return nullptr;
    return FindByPathFromActiveLists(path != nullptr ? path : "");
}

TempString CalculateTransformPath(const Transform& transform, const Transform* root)
{
    TempString path;
    for (const Transform* t = &transform; t != nullptr && t != root; t = t->GetParent())
    {
        TempString name(t->GetName());
        if (!path.empty())
            name += '/';
        path.insert(0, name);
    }
    return path;
}
