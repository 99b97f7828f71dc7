#pragma once
// A rectangle of the window that can take touches and hold other views: the stand-in for
// the platform's view objects (the rendering view, the keyboard's toolbar, an ad banner).
// Frames are in the superview's coordinates (the window's for a view without one), in
// points, origin top left. A view may carry a GL layer sized to its bounds and scale,
// shown on its window's native window.
#include <memory>
#include <vector>

class GLLayer;
class HostWindow;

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
    HostView(float width, float height);
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    const HostRect& GetFrame() const { return m_Frame; }
    void SetFrame(const HostRect& frame);
    // Origin (0, 0), the frame's size.
    HostRect GetBounds() const;
    // Keeps the frame's origin.
    void SetBoundsSize(float width, float height);

    void SetContentScaleFactor(float scale);
    float GetContentScaleFactor() const { return m_ContentScale; }

    // Drawn turned by the transform about its centre; frames ignore it on this host.
    HostAffineTransform transform;
    // Bits 2 (width) and 16 (height): the view resizes with its superview.
    int autoresizingMask = 0;
    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    bool isAccessibilityElement = false;
    bool allowsDirectInteraction = false;

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }

    // Null for a plain view.
    GLLayer* GetLayer() const { return m_Layer.get(); }

    // The view keeps its subviews alive; a view is in at most one superview. Subviews
    // are in back-to-front order.
    void AddSubview(const std::shared_ptr<HostView>& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(const std::shared_ptr<HostView>& view);
    HostView* GetSuperview() const { return m_Superview; }
    const std::vector<std::shared_ptr<HostView>>& GetSubviews() const { return m_Subviews; }
    // The window the view is in, or null.
    HostWindow* GetWindow();

    // A point of the window in this view's coordinates, and back.
    HostPoint ConvertFromWindow(const HostPoint& point) const;
    HostPoint ConvertToWindow(const HostPoint& point) const;
    // A rectangle of the window in this view's coordinates.
    HostRect ConvertRectFromWindow(const HostRect& rect) const;

    // Runs the layout pass (the size changed or a layout was asked for).
    void LayoutIfNeeded();
    virtual void LayoutSubviews() {}
    // Optional operation sent by the rendering view after its layout.
    virtual bool AnswersUpdateViewLayout() const { return false; }
    virtual void OnOrvexUpdateViewLayout() {}

protected:
    // Gives the view a GL layer sized to its bounds and scale.
    void CreateGLLayer();
    virtual void DidMoveToWindow() {}

private:
    friend class HostWindow;
    void MovedToWindow();
    void ResizeLayer();

    HostRect m_Frame;
    float m_ContentScale = 1.0f;
    bool m_Hidden = false;
    std::unique_ptr<GLLayer> m_Layer;
    HostView* m_Superview = nullptr;
    std::vector<std::shared_ptr<HostView>> m_Subviews;
};

typedef std::shared_ptr<HostView> HostViewRef;
