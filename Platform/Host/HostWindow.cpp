#include "Platform/Host/HostWindow.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostBackEnd.h"

// Hidden until made key and visible.
HostWindow::HostWindow(float width, float height) : HostView(width, height)
{
    SetHidden(true);
}

HostWindow::HostWindow(const HostRect& frame) : HostView(frame)
{
    SetHidden(true);
}

HostWindow::~HostWindow()
{
    if (m_NativeWindow != nullptr)
        if (HostBackEnd* backEnd = GetApplicationBackEnd())
            backEnd->DestroyNativeWindow(m_NativeWindow);
}

void HostWindow::MakeKeyAndVisible()
{
    SetHidden(false);
    m_Key = true;
    if (m_NativeWindow == nullptr)
        if (HostBackEnd* backEnd = GetApplicationBackEnd())
            m_NativeWindow = backEnd->CreateNativeWindow(GetFrame().width, GetFrame().height);
    for (const HostViewRef& view : GetSubviews())
        view->MovedToWindow();
}
