#pragma once
// The canvas module's list of root canvases (in draw order for overlays) and the element
// renderers waiting to be synchronised with each canvas. Main thread only.
#include <map>
#include <set>
#include "Runtime/Core/Containers/dynamic_array.h"

namespace UI
{
class Canvas;
class CanvasElementRenderer;

class CanvasRegistry
{
public:
    CanvasRegistry();

    // An overlay canvas goes before the first root with a greater sorting order; others last.
    void AddRoot(Canvas& canvas);
    // Forgets the canvas's pending renderers too.
    void RemoveRoot(Canvas& canvas);
    void SortRoots();
    const dynamic_array<Canvas*>& GetRoots() const { return m_Roots; }

    void AddPendingRenderer(Canvas* canvas, CanvasElementRenderer& renderer);
    // A renderer that goes away leaves every queue.
    void RemovePendingRenderer(CanvasElementRenderer& renderer);
    void SyncPendingRenderers(Canvas* canvas);
    size_t GetPendingCount(Canvas* canvas) const;

private:
    dynamic_array<Canvas*> m_Roots;
    std::map<Canvas*, std::set<CanvasElementRenderer*>> m_Pending;
};

// Whether a root draws before b: camera canvases farther first, overlays by sorting order.
bool CompareRootCanvases(const Canvas* a, const Canvas* b);

// Null before the canvas module starts and after it ends.
CanvasRegistry* GetCanvasRegistry();
} // namespace UI
