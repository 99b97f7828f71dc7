#pragma once
// The engine's side of a captured camera frame: the frame-sink record the engine hands to a
// capture when it creates one, and the receiver that fills it.
#include <cstdint>

struct CameraFrameSink
{
    // The engine texture the frames feed; not read here.
    void* owner = nullptr;
    uintptr_t texture = 0;
    int32_t textureID = 0;
    // 1 once a frame arrived; the engine clears it when it has taken the frame.
    int16_t updated = 0;
};

// Keeps the native texture in the record, marks it updated and registers the texture with
// the graphics device under the record's texture ID. A null record is ignored.
void OnCameraFrameCaptured(uintptr_t texture, void* record);
