#pragma once
// The GL-backed layer of a view: its bounds in points, the scale to pixels, and the EGL
// surface that shows it (a pbuffer headless, the window's surface under SDL2). A context
// gives a renderbuffer storage "from the layer" and presents that renderbuffer onto it.
#include <cstdint>
#include <vector>

class GLLayer;

// Made by the host back end: where a layer's pixels go.
class GLLayerSurfaceProvider
{
public:
    virtual ~GLLayerSurfaceProvider() {}
    // An EGL surface of the size in pixels; null on failure (the reason logged).
    virtual void* CreateLayerSurface(GLLayer& layer, int width, int height) = 0;
    virtual void DestroyLayerSurface(void* surface) = 0;
};

class GLLayer
{
public:
    explicit GLLayer(GLLayerSurfaceProvider* provider);
    ~GLLayer();
    GLLayer(const GLLayer&) = delete;
    GLLayer& operator=(const GLLayer&) = delete;

    void SetBounds(float width, float height);
    float GetBoundsWidth() const { return m_BoundsWidth; }
    float GetBoundsHeight() const { return m_BoundsHeight; }
    void SetContentsScale(float scale) { m_ContentsScale = scale; }
    float GetContentsScale() const { return m_ContentsScale; }
    // Bounds times scale, truncated: the size of storage taken from the layer.
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }
    void SetRetainedBacking(bool retained) { m_RetainedBacking = retained; }
    bool HasRetainedBacking() const { return m_RetainedBacking; }

    // The EGL surface of the given pixel size, made (or remade at a new size) on demand.
    void* AcquireSurface(int width, int height);
    int GetSurfaceWidth() const { return m_SurfaceWidth; }
    int GetSurfaceHeight() const { return m_SurfaceHeight; }
    // Frames presented onto the layer.
    uint64_t GetPresentCount() const { return m_PresentCount; }
    void CountPresent() { ++m_PresentCount; }

    // The presented picture, RGBA rows bottom to top; false when nothing was presented.
    // Needs a current context (any context of the display).
    bool ReadPresentedPixels(std::vector<uint8_t>& pixels, int& width, int& height);

    // Native window the provider may draw the layer into (SDL back end); may be null.
    void SetNativeWindow(void* window) { m_NativeWindow = window; }
    void* GetNativeWindow() const { return m_NativeWindow; }

private:
    GLLayerSurfaceProvider* m_Provider;
    void* m_Surface = nullptr;
    void* m_NativeWindow = nullptr;
    int m_SurfaceWidth = 0;
    int m_SurfaceHeight = 0;
    float m_BoundsWidth = 0.0f;
    float m_BoundsHeight = 0.0f;
    float m_ContentsScale = 1.0f;
    bool m_Opaque = false;
    bool m_RetainedBacking = true;
    uint64_t m_PresentCount = 0;
};
