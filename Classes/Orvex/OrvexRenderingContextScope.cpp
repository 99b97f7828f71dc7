#include "Classes/Orvex/OrvexRenderingContextScope.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

MainDisplayContextScope::MainDisplayContextScope()
{
    // Frames may arrive before the shell has made its displays; none is made here.
    const DisplayManager* displays = DisplayManager::InstanceIfMade();
    DisplayConnection* main = displays != nullptr ? displays->GetMainDisplay() : nullptr;
    const OrvexDisplaySurfaceGLES* surface = main != nullptr ? main->GetSurfaceGLES() : nullptr;
    if (surface == nullptr || surface->context == nullptr)
        return;
    m_Context = surface->context;
    GfxDevice* device = HasActiveGraphicsDevice() ? ActiveGraphicsDevice() : nullptr;
    if (device != nullptr && !IsRealGfxDeviceThread())
    {
        m_Borrowed = device;
        device->AcquireThreadOwnership();
    }
    m_Previous = CurrentContext();
    if (m_Previous != m_Context)
        MakeContextCurrent(m_Context);
}

MainDisplayContextScope::~MainDisplayContextScope()
{
    if (m_Context == nullptr)
        return;
    if (m_Previous != m_Context)
        MakeContextCurrent(m_Previous);
    if (m_Borrowed != nullptr)
        m_Borrowed->ReleaseThreadOwnership();
}
