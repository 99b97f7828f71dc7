// Renderer-based culling: a component that animates only while visible watches the
// renderers of its hierarchy and joins its update list when one of them comes into view.
#include <algorithm>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
void CollectRenderers(Transform& transform, std::vector<Renderer*>& out)
{
    if (Orvex::GameObject* gameObject = transform.GetGameObjectPtr())
        if (Orvex::Component* component = gameObject->GetComponentByClassID(ClassID(Renderer)))
            out.push_back(static_cast<Renderer*>(component));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), out);
}
} // namespace

void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::SetupCulling()
{
    ClearCullingRenderers();
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->GetTransformPtr() != nullptr)
        CollectRenderers(*gameObject->GetTransformPtr(), m_CullingRenderers);
    for (Renderer* renderer : m_CullingRenderers)
        renderer->AddEvent(&Animation::OnRendererEvent, this);
    RecomputeVisibility();
}

void Animation::RecomputeVisibility()
{
    bool visible = false;
    for (Renderer* renderer : m_CullingRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    if (!::IsPlaying())
        return;
    const bool wasListed = m_ListNode.IsInList();
    RegisterInManagers();
    // A component that comes into view shows its current pose in the same frame.
    if (m_ListNode.IsInList() && !wasListed)
        UpdateAnimation(GetTimeManager().GetCurTime());
}

void Animation::RemoveRenderer(Renderer* renderer)
{
    auto found = std::find(m_CullingRenderers.begin(), m_CullingRenderers.end(), renderer);
    if (found == m_CullingRenderers.end())
        return;
    *found = m_CullingRenderers.back();
    m_CullingRenderers.pop_back();
}

void Animation::OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind)
{
    Animation& self = *static_cast<Animation*>(userData);
    switch (kind)
    {
    case kObjectEventBecameVisible:
        self.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        self.RecomputeVisibility();
        break;
    case kObjectEventWillDestroy:
        self.RemoveRenderer(static_cast<Renderer*>(renderer));
        break;
    default:
        break;
    }
}
