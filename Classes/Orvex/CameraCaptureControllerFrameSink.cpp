#include "Classes/Orvex/CameraCaptureControllerFrameSink.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

void OnCameraFrameCaptured(uintptr_t texture, void* record)
{
    CameraFrameSink* sink = static_cast<CameraFrameSink*>(record);
    if (sink == nullptr)
        return;
    sink->texture = texture;
    sink->updated = 1;
    // Frames arrive on the main thread; only a device without a render thread in front of
    // it may be told there.
    GfxDevice* device = ActiveGraphicsDevice();
    if (device != nullptr && device == RealGraphicsDevice())
        if (GfxDeviceGLES* gles = dynamic_cast<GfxDeviceGLES*>(device))
            gles->RegisterNativeTexture(sink->textureID, uint32_t(texture));
}
