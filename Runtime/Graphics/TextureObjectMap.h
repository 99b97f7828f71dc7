#pragma once
// The map from device texture IDs back to the texture objects that uploaded under them.
// It exists while the texture class is initialised.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Texture;

// An ID already present keeps its entry.
void TextureObjectMapInsert(TextureID id, Texture* texture);
void TextureObjectMapErase(TextureID id);
// Null for an ID that is not present.
Texture* TextureObjectMapFind(TextureID id);

void CreateTextureObjectMap();
void DestroyTextureObjectMap();
