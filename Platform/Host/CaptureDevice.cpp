#include "Platform/Host/CaptureDevice.h"
#include <algorithm>
#include <memory>
#include "Platform/Host/Application.h"

namespace
{
std::vector<CaptureDevice*>& Devices()
{
    static std::vector<CaptureDevice*> devices;
    return devices;
}

std::vector<CaptureSession*>& Sessions()
{
    static std::vector<CaptureSession*> sessions;
    return sessions;
}

int gPermission = 1;
} // namespace

CaptureDevice::CaptureDevice(const std::string& deviceName) : name(deviceName) {}

bool CaptureDevice::LockForConfiguration()
{
    if (!lockable || m_Locked)
        return false;
    m_Locked = true;
    return true;
}

void CaptureDevice::UnlockForConfiguration()
{
    m_Locked = false;
}

void CaptureDevice::SupplyFrame(const CaptureSampleBuffer& frame)
{
    CaptureDevice* device = this;
    std::shared_ptr<CaptureSampleBuffer> copy = std::make_shared<CaptureSampleBuffer>(frame);
    DispatchToMainQueue([device, copy] {
        // A session may stop or go while frames are on their way.
        const std::vector<CaptureSession*> sessions = Sessions();
        for (CaptureSession* session : sessions)
            if (std::find(Sessions().begin(), Sessions().end(), session) != Sessions().end() &&
                session->m_Device == device && session->IsRunning() && session->hasOutput &&
                session->sampleBufferDelegate)
                session->sampleBufferDelegate(*copy);
    });
}

const std::vector<CaptureDevice*>& GetCaptureDevices()
{
    return Devices();
}

void AddCaptureDevice(CaptureDevice* device)
{
    Devices().push_back(device);
}

void RemoveCaptureDevice(CaptureDevice* device)
{
    Devices().erase(std::remove(Devices().begin(), Devices().end(), device), Devices().end());
}

int GetCameraPermission()
{
    return gPermission;
}

void SetCameraPermission(int permission)
{
    gPermission = permission;
}

CaptureSession::CaptureSession()
{
    Sessions().push_back(this);
}

CaptureSession::~CaptureSession()
{
    Sessions().erase(std::remove(Sessions().begin(), Sessions().end(), this), Sessions().end());
}

bool CaptureSession::CanSetPreset(int preset) const
{
    if (preset == kCapturePresetHigh)
        return true;
    if (m_Device == nullptr)
        return false;
    const std::vector<int>& accepted = m_Device->acceptedPresets;
    return std::find(accepted.begin(), accepted.end(), preset) != accepted.end();
}
