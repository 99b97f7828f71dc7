#pragma once
// Textures of one GI quantity of one system for the debug views: 1 albedo, 2 emission, 3 (and 0)
// output 0, 4 output 1, 7 input lighting; other types have none.
#include "Runtime/Core/Utilities/Hash128.h"

class Texture2D;

// A new texture the caller owns, or null. The first system of a terrain chunk grid (the scene
// mapping's terrain chunks) gives the whole grid: each chunk's albedo, emission or input
// lighting in its cell, or the outputs over the grid's atlas rectangle.
Texture2D* GetGIDebugTexture(const Hash128& systemHash, int type);
// Changes whenever the texture of that system and type would change.
Hash128 GetGIDebugTextureHash(const Hash128& systemHash, int type);
// The texture's size; false when the type has none for the system.
bool GetGIDebugTextureSize(const Hash128& systemHash, int type, int& width, int& height);
