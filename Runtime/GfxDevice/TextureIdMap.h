#pragma once
// The one process-wide map from a TextureID to the device's native texture record. Created once
// at device creation and kept for the rest of the run; used only on the device's thread.
#include <cstddef>
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace TextureIdMap
{
// Creates the map when it does not exist yet.
void Initialize();
bool IsInitialized();
// The record stored for the ID, or null (also before Initialize).
void* Find(TextureID id);
// Stores the record, overwriting the one an ID already has. The IDs -1 and -2 are the map's
// empty and deleted markers and are refused.
bool Insert(TextureID id, void* record);
// Does nothing for an ID without a record.
void Erase(TextureID id);
size_t Size();
} // namespace TextureIdMap

// The map's hash: Robert Jenkins' 32-bit integer mix.
uint32_t TextureIdHash(uint32_t id);
