#pragma once
// A view: bounds in points, a content scale, an optional GL layer, subviews in front-to-
// back order of adding, and the layout pass. Views do not own their subviews.
#include <memory>
#include <vector>

class GLLayer;
class HostWindow;

class HostView
{
public:
    HostView(float width, float height);
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    void SetBounds(float width, float height);
    float GetBoundsWidth() const { return m_Width; }
    float GetBoundsHeight() const { return m_Height; }
    void SetContentScaleFactor(float scale);
    float GetContentScaleFactor() const { return m_ContentScale; }

    // Null for a plain view.
    GLLayer* GetLayer() const { return m_Layer.get(); }

    void AddSubview(HostView* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(HostView* view);
    const std::vector<HostView*>& GetSubviews() const { return m_Subviews; }
    HostView* GetSuperview() const { return m_Superview; }
    // The window the view is in, or null.
    HostWindow* GetWindow();

    // Runs the layout pass (the size changed or a layout was asked for).
    void LayoutIfNeeded();
    virtual void LayoutSubviews() {}
    // Optional operation sent by the rendering view after its layout.
    virtual bool AnswersUpdateViewLayout() const { return false; }
    virtual void OnOrvexUpdateViewLayout() {}

    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    bool isAccessibilityElement = false;
    bool allowsDirectInteraction = false;

protected:
    // Gives the view a GL layer sized to its bounds and scale.
    void CreateGLLayer();
    virtual void DidMoveToWindow() {}

private:
    friend class HostWindow;
    void MovedToWindow();

    std::unique_ptr<GLLayer> m_Layer;
    std::vector<HostView*> m_Subviews;
    HostView* m_Superview = nullptr;
    float m_Width;
    float m_Height;
    float m_ContentScale = 1.0f;
};
