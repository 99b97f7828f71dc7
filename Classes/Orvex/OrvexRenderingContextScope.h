#pragma once
// The main display's OpenGL ES context made current on the calling thread for the scope's
// life, and the caller's context put back after. With a render thread driving the device,
// the context is borrowed from it meanwhile, as the surface rebuild does.
#include <memory>

class GLContext;
class GfxDevice;

class MainDisplayContextScope
{
public:
    MainDisplayContextScope();
    ~MainDisplayContextScope();
    MainDisplayContextScope(const MainDisplayContextScope&) = delete;
    MainDisplayContextScope& operator=(const MainDisplayContextScope&) = delete;

    // False when there is no main display with a context: nothing was made current.
    bool IsCurrent() const { return m_Context != nullptr; }

private:
    std::shared_ptr<GLContext> m_Context;
    std::shared_ptr<GLContext> m_Previous;
    GfxDevice* m_Borrowed = nullptr;
};
