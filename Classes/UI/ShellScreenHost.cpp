#include "Classes/UI/ShellScreenHost.h"
#include "Classes/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/HostBackEnd.h"
#include "Runtime/iOS/DeviceGeneration.h"

void ShellScreenHost::SetScreenSleepAllowed(bool allowed)
{
    m_SleepAllowed = allowed;
    if (HostBackEnd* backEnd = GetApplicationBackEnd())
        backEnd->SetIdleSleepAllowed(allowed);
}

float ShellScreenHost::GetDeviceDPI() const
{
    return GetScreenDPI();
}

void ShellScreenHost::CheckOrientationRequest()
{
    m_Controller.CheckOrientationRequest();
}

int ShellScreenHost::GetSurfaceWidth() const
{
    const OrvexView* view = m_Controller.GetOrvexView();
    return view != nullptr ? view->GetSurfacePixelWidth() : 0;
}

int ShellScreenHost::GetSurfaceHeight() const
{
    const OrvexView* view = m_Controller.GetOrvexView();
    return view != nullptr ? view->GetSurfacePixelHeight() : 0;
}

int ShellScreenHost::GetContentOrientation() const
{
    const OrvexView* view = m_Controller.GetOrvexView();
    return view != nullptr ? view->GetContentOrientation() : 0;
}
