#pragma once
// Captures video from one camera and hands each frame, as a native texture, with the
// engine's frame-sink record to the engine's camera-frame receiver. The capture size and
// rate pick the nearest preset and the closest frame-rate range. Main thread only.
#include <cstdint>
#include <memory>
#include "Classes/Orvex/CMVideoSampling.h"

class CaptureDevice;
class CaptureSession;
struct CaptureFrameRateRange;
struct CaptureSampleBuffer;

// The engine's receiver of camera frames; until installed, frames go nowhere.
typedef void (*CameraFrameReceiver)(uintptr_t texture, void* userData);
void SetCameraFrameReceiver(CameraFrameReceiver receiver);

class CameraCaptureController
{
public:
    CameraCaptureController();
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False when the camera may not be used or there is no device.
    bool InitCapture(CaptureDevice* device, int32_t width, int32_t height, float fps);
    void Start();
    void Pause();
    void Stop();

    int PickPresetFromWidth(int32_t width, int32_t height) const;
    // Null when the device has no active format or it lists no range.
    const CaptureFrameRateRange* PickFrameRateRange(float fps) const;

    void CaptureOutputDidOutputSampleBuffer(const CaptureSampleBuffer& frame);

    CaptureDevice* GetCaptureDevice() const { return m_CaptureDevice; }
    CaptureSession* GetCaptureSession() const { return m_CaptureSession.get(); }
    void SetUserData(void* userData) { m_UserData = userData; }
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }

private:
    CaptureDevice* m_CaptureDevice = nullptr;
    std::unique_ptr<CaptureSession> m_CaptureSession;
    CMVideoSampling m_CMVideoSampling;
    void* m_UserData = nullptr;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};
