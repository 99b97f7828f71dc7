#pragma once
// Decodes PNG or JPEG bytes into a 2D texture, resizing it to the picture; data that cannot
// be decoded leaves the 8 x 8 question-mark picture in its place.
#include <cstddef>

class Texture2D;

// True unless the texture cannot take the picture. No compressor exists here: a compress
// request keeps the decoded pixels uncompressed.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool markNonReadable, bool compress);
