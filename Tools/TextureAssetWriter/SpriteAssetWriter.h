#pragma once
// Makes sprite assets over 2D textures for player data and test fixtures, and adds the shipped
// sprites to the shipped texture file.
#include <cstdint>
#include <vector>

class Object;
class SerializedFileWriter;
class Sprite;
class Texture2D;
struct Rectf;
struct Vector2f;

// A rectangle-packed sprite showing rect (pixels) of the texture, its pivot at the normalized
// position pivot of the rectangle ((0.5, 0.5) is the centre): a quad of two triangles. Null
// when the rectangle has no area, lies outside the texture or the scale is not positive.
Sprite* CreateSpriteAsset(const char* name, Texture2D& texture, const Rectf& rect, const Vector2f& pivot,
                          float pixelsToUnits);

// A side-by-side texture of the RGBA pixels (rows bottom first) and a sprite over all of it,
// pivot at its centre, one unit across, each added to made when it is made; texture receives
// the texture, with its mip levels when asked. Null when either cannot be made.
Sprite* CreatePictureSpriteAsset(const char* name, int side, const uint8_t* rgba, std::vector<Object*>& made,
                                 Texture2D*& texture, bool mipMaps = false);

// A side-by-side texture of one colour (rgba) and a sprite over all of it, pivot at its centre,
// one unit across, each added to made when it is made; texture receives the texture. Null
// when either cannot be made.
Sprite* CreateSolidSpriteAsset(const char* name, int side, const uint8_t rgba[4], std::vector<Object*>& made,
                               Texture2D*& texture);

// The shipped sprites, in path-ID order from the first path ID given to AddShippedSprites.
constexpr int kShippedSpriteCount = 1;
extern const char* const kShippedSpriteNames[kShippedSpriteCount];
// Adds the shipped sprites over the badge texture, which the file holds under badgePathID.
bool AddShippedSprites(SerializedFileWriter& writer, Texture2D& badge, int64_t badgePathID, int64_t firstPathID);
