#pragma once
// TextureID to the device's record of its GL texture. The records live in the process-wide
// texture-ID map; the device remembers which IDs it entered there, so it can release them all.
// Used only on the device's thread.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct TextureRecordGLES
{
    uint32_t texture = 0;
    uint64_t writeStamp = 0;
    // The render-texture format of a colour surface's texture; -1 for other textures.
    int32_t renderTextureFormat = -1;
};

// Null for an ID the device has no record for.
TextureRecordGLES* FindTextureRecordGLES(TextureID id);
// Finds or creates the record (with no GL name yet); null for an ID the map refuses.
TextureRecordGLES* GetTextureRecordGLES(TextureID id);
void EraseTextureRecordGLES(TextureID id);
// Calls the function on every record, then forgets them all.
void ClearTextureRecordsGLES(void (*function)(TextureID, TextureRecordGLES&, void*), void* context);
