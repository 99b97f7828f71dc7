#include "Platform/Host/HostToolbar.h"

bool HostToolbar::TapItem(HostBarItem::Kind kind) const
{
    for (const HostBarItem& item : items)
    {
        if (item.kind != kind)
            continue;
        // The action may replace the items.
        const std::function<void()> action = item.action;
        if (action)
            action();
        return true;
    }
    return false;
}
