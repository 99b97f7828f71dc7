#include "Classes/UI/ActivityIndicator.h"
#include <memory>
#include "Classes/UI/MainScreen.h"

namespace
{
const float kIndicatorSize = 20.0f;
std::shared_ptr<ActivityIndicator> gIndicator;
} // namespace

ActivityIndicator::ActivityIndicator(int style) : m_Style(style)
{
    HostRect frame;
    frame.width = kIndicatorSize;
    frame.height = kIndicatorSize;
    SetFrame(frame);
}

void ActivityIndicator::Show(const HostViewRef& parent)
{
    _parent = parent;
    if (_parent)
        _parent->AddSubview(shared_from_this());
    m_Animating = true;
    LayoutSubviews();
}

void ActivityIndicator::LayoutSubviews()
{
    HostPoint center;
    if (_parent)
    {
        const HostRect bounds = _parent->GetBounds();
        center.x = bounds.width / 2.0f;
        center.y = bounds.height / 2.0f;
    }
    HostRect frame = GetFrame();
    frame.x = center.x - frame.width / 2.0f;
    frame.y = center.y - frame.height / 2.0f;
    SetFrame(frame);
}

HostPoint ActivityIndicator::GetCenter() const
{
    HostPoint center;
    center.x = GetFrame().x + GetFrame().width / 2.0f;
    center.y = GetFrame().y + GetFrame().height / 2.0f;
    return center;
}

void ShowActivityIndicator(const HostViewRef& parent, int style)
{
    if (gIndicator || style < 0)
        return;
    gIndicator = std::make_shared<ActivityIndicator>(style);
    gIndicator->SetContentScaleFactor(GetMainScreenScale());
    gIndicator->Show(parent);
}

void HideActivityIndicator()
{
    if (!gIndicator)
        return;
    gIndicator->StopAnimating();
    gIndicator->RemoveFromSuperview();
    gIndicator.reset();
}

ActivityIndicator* GetActivityIndicator()
{
    return gIndicator.get();
}
