#include "Runtime/UI/CanvasRegistry.h"
#include <algorithm>
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasElementRenderer.h"

namespace UI
{
CanvasRegistry::CanvasRegistry() : m_Roots(kMemRenderer) {}

void CanvasRegistry::AddRoot(Canvas& canvas)
{
    if (std::find(m_Roots.begin(), m_Roots.end(), &canvas) != m_Roots.end())
        return;
    if (canvas.GetEffectiveRenderMode() != kCanvasRenderModeOverlay)
    {
        m_Roots.push_back(&canvas);
        return;
    }
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(),
                           [&](const Canvas* root) { return root->GetSortingOrder() > canvas.GetSortingOrder(); });
    m_Roots.insert(it, &canvas);
}

void CanvasRegistry::RemoveRoot(Canvas& canvas)
{
    auto it = std::find(m_Roots.begin(), m_Roots.end(), &canvas);
    if (it != m_Roots.end())
        m_Roots.erase(it);
    m_Pending.erase(&canvas);
}

// An insertion sort: the comparison orders only canvases of one mode, which no library sort
// may be given.
void CanvasRegistry::SortRoots()
{
    for (size_t i = 1; i < m_Roots.size(); ++i)
        for (size_t j = i; j > 0 && CompareRootCanvases(m_Roots[j], m_Roots[j - 1]); --j)
            std::swap(m_Roots[j], m_Roots[j - 1]);
}

void CanvasRegistry::AddPendingRenderer(Canvas* canvas, CanvasElementRenderer& renderer)
{
    if (canvas == nullptr)
        return;
    m_Pending[canvas].insert(&renderer);
}

void CanvasRegistry::RemovePendingRenderer(CanvasElementRenderer& renderer)
{
    for (auto& entry : m_Pending)
        entry.second.erase(&renderer);
}

void CanvasRegistry::SyncPendingRenderers(Canvas* canvas)
{
    if (canvas == nullptr)
        return;
    auto it = m_Pending.find(canvas);
    if (it == m_Pending.end())
        return;
    // Synchronising never queues again: the set is taken whole.
    std::set<CanvasElementRenderer*> renderers;
    renderers.swap(it->second);
    for (CanvasElementRenderer* renderer : renderers)
        SyncElementRenderer(*renderer);
}

size_t CanvasRegistry::GetPendingCount(Canvas* canvas) const
{
    auto it = m_Pending.find(canvas);
    return it == m_Pending.end() ? 0 : it->second.size();
}

bool CompareRootCanvases(const Canvas* a, const Canvas* b)
{
    const int mode = a->GetEffectiveRenderMode();
    if (mode != b->GetEffectiveRenderMode())
        return false;
    if (mode == kCanvasRenderModeCamera)
        return b->GetPlaneDistance() < a->GetPlaneDistance();
    if (mode == kCanvasRenderModeOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}
} // namespace UI
