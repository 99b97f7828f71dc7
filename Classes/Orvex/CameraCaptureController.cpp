#include "Classes/Orvex/CameraCaptureController.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include "Platform/Host/CaptureDevice.h"

namespace
{
CameraFrameReceiver gReceiver = nullptr;
const uint32_t kPixelFormatBGRA = 1111970369;
const int kPresetWidths[4] = {352, 640, 1280, 1920};

void ReportError(const char* text)
{
    std::printf("[%s]Error: %s\n", "CameraCapture", text);
}
} // namespace

void SetCameraFrameReceiver(CameraFrameReceiver receiver)
{
    gReceiver = receiver;
}

CameraCaptureController::CameraCaptureController() = default;

CameraCaptureController::~CameraCaptureController()
{
    if (m_CaptureSession)
        Stop();
}

bool CameraCaptureController::InitCapture(CaptureDevice* device, int32_t width, int32_t height, float fps)
{
    if (GetCameraPermission() == 2)
        return false;
    m_CaptureDevice = device;
    if (device == nullptr)
        return false;
    m_CaptureSession.reset(new CaptureSession);
    CaptureSession& session = *m_CaptureSession;
    session.hasOutput = true;
    session.alwaysDiscardsLateFrames = true;
    if (device->LockForConfiguration())
    {
        if (const CaptureFrameRateRange* range = PickFrameRateRange(fps))
        {
            device->activeMinFrameDuration = range->minFrameDuration;
            device->activeMaxFrameDuration = range->maxFrameDuration;
        }
        else
        {
            session.outputMinFrameDuration = MakeMediaTime(1, int32_t(fps));
        }
        device->UnlockForConfiguration();
    }
    session.sampleBufferDelegate = [this](const CaptureSampleBuffer& frame) { CaptureOutputDidOutputSampleBuffer(frame); };
    session.outputPixelFormat = kPixelFormatBGRA;
    session.SetInput(device);
    session.SetPreset(PickPresetFromWidth(width, height));
    CMVideoSamplingInitialize(&m_CMVideoSampling);
    m_Width = 0;
    m_Height = 0;
    return true;
}

void CameraCaptureController::Start()
{
    if (m_CaptureSession)
        m_CaptureSession->StartRunning();
}

void CameraCaptureController::Pause()
{
    if (m_CaptureSession)
        m_CaptureSession->StopRunning();
}

void CameraCaptureController::Stop()
{
    if (m_CaptureSession)
    {
        m_CaptureSession->StopRunning();
        m_CaptureSession->SetInput(nullptr);
        m_CaptureSession->hasOutput = false;
    }
    m_CaptureDevice = nullptr;
    m_CaptureSession.reset();
    CMVideoSamplingUninitialize(&m_CMVideoSampling);
}

int CameraCaptureController::PickPresetFromWidth(int32_t width, int32_t) const
{
    int bestWidth = -10000;
    int chosen = kCapturePresetNone;
    for (int preset = 0; preset < 4; ++preset)
    {
        const int presetWidth = kPresetWidths[preset];
        if (std::abs(width - presetWidth) < std::abs(width - bestWidth) && m_CaptureSession &&
            m_CaptureSession->CanSetPreset(preset))
        {
            chosen = preset;
            bestWidth = presetWidth;
        }
    }
    if (chosen == kCapturePresetNone)
    {
        ReportError("Cannot pick capture preset");
        return kCapturePresetHigh;
    }
    return chosen;
}

const CaptureFrameRateRange* CameraCaptureController::PickFrameRateRange(float fps) const
{
    if (m_CaptureDevice == nullptr || !m_CaptureDevice->hasActiveFormat)
        return nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const CaptureFrameRateRange* chosen = nullptr;
    for (const CaptureFrameRateRange& range : m_CaptureDevice->frameRateRanges)
    {
        const double wanted = fps;
        const double rate = wanted > range.maxFrameRate ? range.maxFrameRate
                            : wanted > range.minFrameRate ? wanted
                                                          : range.minFrameRate;
        const float distance = std::fabs(fps - float(rate));
        if (distance < bestDistance)
        {
            bestDistance = distance;
            chosen = &range;
        }
    }
    if (m_CaptureDevice->frameRateRanges.empty())
        ReportError("Cannot pick frame rate range");
    return chosen;
}

void CameraCaptureController::CaptureOutputDidOutputSampleBuffer(const CaptureSampleBuffer& frame)
{
    const uintptr_t texture = CMVideoSamplingSampleBuffer(&m_CMVideoSampling, frame, &m_Width, &m_Height);
    if (gReceiver != nullptr)
        gReceiver(texture, m_UserData);
}
