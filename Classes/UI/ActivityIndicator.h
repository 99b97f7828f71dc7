#pragma once
// The spinning indicator shown over the splash screen while the first scene loads: one
// shared instance, centred in the view it is shown in.
#include "Platform/Host/HostView.h"

class ActivityIndicator : public HostView
{
public:
    explicit ActivityIndicator(int style);

    // Keeps the parent, goes into it and starts turning.
    void Show(const HostViewRef& parent);
    void LayoutSubviews();
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }
    int GetStyle() const { return m_Style; }
    // The centre in the parent's coordinates.
    HostPoint GetCenter() const;

private:
    int m_Style;
    bool m_Animating = false;
    HostViewRef _parent;
};

// Nothing when one is shown already or the style is negative.
void ShowActivityIndicator(const HostViewRef& parent, int style);
void HideActivityIndicator();
// The shared indicator, or null.
ActivityIndicator* GetActivityIndicator();
