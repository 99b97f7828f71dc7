#pragma once
// A rectangle of the window that can take touches and hold other views: the stand-in for
// the platform's view objects (the rendering view, the keyboard's toolbar, an ad banner).
// Frames are in the superview's coordinates (the window's for a view without one), in
// points, origin top left.
#include <memory>
#include <vector>

struct HostPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct HostRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct HostAffineTransform
{
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};

class HostView : public std::enable_shared_from_this<HostView>
{
public:
    explicit HostView(const HostRect& frame = HostRect());
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    const HostRect& GetFrame() const { return m_Frame; }
    void SetFrame(const HostRect& frame) { m_Frame = frame; }
    // Origin (0, 0), the frame's size.
    HostRect GetBounds() const;
    // Keeps the frame's origin.
    void SetBoundsSize(float width, float height);

    // Drawn turned by the transform about its centre; frames ignore it on this host.
    HostAffineTransform transform;
    float contentScaleFactor = 1.0f;
    // Bits 2 (width) and 16 (height): the view resizes with its superview.
    int autoresizingMask = 0;

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }

    // The view keeps its subviews alive; a view is in at most one superview.
    void AddSubview(const std::shared_ptr<HostView>& view);
    void RemoveFromSuperview();
    HostView* GetSuperview() const { return m_Superview; }
    const std::vector<std::shared_ptr<HostView>>& GetSubviews() const { return m_Subviews; }

    // A point of the window in this view's coordinates, and back.
    HostPoint ConvertFromWindow(const HostPoint& point) const;
    HostPoint ConvertToWindow(const HostPoint& point) const;
    // A rectangle of the window in this view's coordinates.
    HostRect ConvertRectFromWindow(const HostRect& rect) const;

private:
    HostRect m_Frame;
    bool m_Hidden = false;
    HostView* m_Superview = nullptr;
    std::vector<std::shared_ptr<HostView>> m_Subviews;
};

typedef std::shared_ptr<HostView> HostViewRef;
