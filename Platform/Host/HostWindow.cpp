#include "Platform/Host/HostWindow.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostBackEnd.h"

HostWindow::HostWindow(float width, float height) : HostView(width, height)
{
}

HostWindow::~HostWindow()
{
    if (m_NativeWindow != nullptr)
        if (HostBackEnd* backEnd = GetApplicationBackEnd())
            backEnd->DestroyNativeWindow(m_NativeWindow);
}

void HostWindow::MakeKeyAndVisible()
{
    m_Hidden = false;
    m_Key = true;
    if (m_NativeWindow == nullptr)
        if (HostBackEnd* backEnd = GetApplicationBackEnd())
            m_NativeWindow = backEnd->CreateNativeWindow(GetBoundsWidth(), GetBoundsHeight());
    for (HostView* view : GetSubviews())
        view->MovedToWindow();
}
