#pragma once
// The built-in GUI skin "GameSkin/GameSkin.guiskin": a GUISkin script object holding the
// twenty built-in control styles, whose backgrounds are small flat-coloured textures drawn
// in code ("GameSkin/box.png" ...), and the GUISkin script asset it runs.
#include <cstdint>
#include <string>

class SerializedFileWriter;
class WriteReferenceMapping;

constexpr int64_t kBuiltinSkinIdentifier = 11000;
constexpr int64_t kBuiltinSkinFirstTextureIdentifier = 11001;
constexpr int64_t kBuiltinSkinScriptIdentifier = 12001;
constexpr int kBuiltinSkinTextureCount = 26;
constexpr int kBuiltinSkinTextureSide = 8;

struct BuiltinSkinTexture
{
    // The file name of the built-in resource table, under "GameSkin/".
    const char* fileName;
    uint8_t r, g, b, a;
};

// In local identifier order, from kBuiltinSkinFirstTextureIdentifier.
extern const BuiltinSkinTexture kBuiltinSkinTextures[kBuiltinSkinTextureCount];

// Adds the textures, the skin and its script asset. The skin's fields go through a script
// host of the builder's own; everything made is destroyed before returning. A builder
// without the script host's classes writes no skin and succeeds.
bool AddBuiltinSkin(SerializedFileWriter& writer, WriteReferenceMapping& mapping, uint32_t flags, std::string& error);
