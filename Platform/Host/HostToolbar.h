#pragma once
// A bar of items along a view's edge: system buttons that call their action when tapped,
// and items that show a view of their own.
#include <functional>
#include <vector>
#include "Platform/Host/HostView.h"

struct HostBarItem
{
    enum Kind
    {
        kCustomView,
        kDone,
        kCancel,
    };

    Kind kind = kCustomView;
    HostViewRef customView;
    std::function<void()> action;
};

class HostToolbar : public HostView
{
public:
    explicit HostToolbar(const HostRect& frame) : HostView(frame) {}

    std::vector<HostBarItem> items;

    // Taps the first item of the kind; false when the bar has none.
    bool TapItem(HostBarItem::Kind kind) const;
};
