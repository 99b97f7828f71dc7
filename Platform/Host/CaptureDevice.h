#pragma once
// Cameras of this host: the list is empty unless a test adds devices; a device added by a
// test describes its active format and the presets it accepts, and hands the frames the
// test supplies to the sessions that run on it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "Platform/Host/MediaTime.h"

struct CaptureFrameRateRange
{
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;
    MediaTime minFrameDuration;
    MediaTime maxFrameDuration;
};

// Capture presets, as sizes.
enum CapturePreset
{
    kCapturePresetNone = -1,
    kCapturePreset352x288 = 0,
    kCapturePreset640x480 = 1,
    kCapturePreset1280x720 = 2,
    kCapturePreset1920x1080 = 3,
    kCapturePresetHigh = 4,
};

// One decoded frame: 32-bit BGRA pixels, rows without padding.
struct CaptureSampleBuffer
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

class CaptureDevice
{
public:
    explicit CaptureDevice(const std::string& name);
    std::string name;
    // Whether it has an active format, and the frame-rate ranges of that format.
    bool hasActiveFormat = true;
    std::vector<CaptureFrameRateRange> frameRateRanges;
    bool lockable = true;
    // Presets a session on this device can take (kCapturePresetHigh always).
    std::vector<int> acceptedPresets = {0, 1, 2, 3};
    // Set through a configuration lock.
    MediaTime activeMinFrameDuration;
    MediaTime activeMaxFrameDuration;

    bool LockForConfiguration();
    void UnlockForConfiguration();
    bool IsLocked() const { return m_Locked; }

    // Hands the frame to every running session on this device, from the main queue.
    void SupplyFrame(const CaptureSampleBuffer& frame);

private:
    bool m_Locked = false;
};

// The cameras (empty unless a test added some).
const std::vector<CaptureDevice*>& GetCaptureDevices();
void AddCaptureDevice(CaptureDevice* device);
void RemoveCaptureDevice(CaptureDevice* device);

// The user's answer for camera use: 0 not yet decided, 1 granted, 2 denied or restricted.
int GetCameraPermission();
void SetCameraPermission(int permission);

// A session that takes frames from one device's input to one video data output.
class CaptureSession
{
public:
    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    void SetInput(CaptureDevice* device) { m_Device = device; }
    CaptureDevice* GetInput() const { return m_Device; }
    bool CanSetPreset(int preset) const;
    void SetPreset(int preset) { m_Preset = preset; }
    int GetPreset() const { return m_Preset; }

    // The output: late frames dropped, its own frame limit, pixels asked for, the delegate.
    bool alwaysDiscardsLateFrames = false;
    MediaTime outputMinFrameDuration;
    uint32_t outputPixelFormat = 0;
    std::function<void(const CaptureSampleBuffer&)> sampleBufferDelegate;
    bool hasOutput = false;

    void StartRunning() { m_Running = true; }
    void StopRunning() { m_Running = false; }
    bool IsRunning() const { return m_Running; }

private:
    friend class CaptureDevice;
    CaptureDevice* m_Device = nullptr;
    int m_Preset = kCapturePresetHigh;
    bool m_Running = false;
};
