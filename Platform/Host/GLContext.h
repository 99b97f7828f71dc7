#pragma once
// The shell's OpenGL ES context over EGL: made for an API level (2 or 3), alone or in the
// share group of another context, current per thread, and able to give the bound
// renderbuffer storage from a layer and to present that renderbuffer on the layer.
#include <memory>

class GLLayer;
struct GLShareGroup;

class GLContext
{
public:
    // Null when the display is not open or the driver refuses the level. With a master,
    // the new context takes the master's API and share group and the api argument is unused.
    static std::shared_ptr<GLContext> Create(int api, const GLContext* shareWith = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    int GetAPI() const { return m_API; }
    const GLShareGroup* GetShareGroup() const { return m_ShareGroup.get(); }
    void* GetEGLContextHandle() const { return m_Context; }

    // Makes the context current on the calling thread (null: none); false on failure.
    static bool SetCurrent(const std::shared_ptr<GLContext>& context);
    static std::shared_ptr<GLContext> GetCurrent();

    // The bound GL_RENDERBUFFER gets RGBA8 storage of the layer's pixel size, shown by
    // PresentRenderbuffer; a null layer takes the storage away. False on failure.
    bool RenderbufferStorageFromLayer(GLLayer* layer);
    // Shows the bound GL_RENDERBUFFER on its layer; false when it has no layer storage.
    bool PresentRenderbuffer();

private:
    GLContext() = default;

    void* m_Context = nullptr;
    int m_API = 0;
    std::shared_ptr<GLShareGroup> m_ShareGroup;
};
