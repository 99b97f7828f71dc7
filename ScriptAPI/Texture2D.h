#pragma once
// Stand-in for the texture API's Texture2D until that API lands: a texture of a size, with
// the PNG bytes it was made from, and no pixels on the device. The social platform's
// profiles and the game service hand these out.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Texture2D : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Texture2D)
public:
    Texture2D() = default;
    Texture2D(int32_t width, int32_t height) : m_Width(width), m_Height(height) {}

    int32_t get_width() const { return m_Width; }
    int32_t get_height() const { return m_Height; }

    // The encoded image loaded into the texture (empty when none).
    void SetEncodedImage(const std::vector<uint8_t>& png) { m_EncodedImage = png; }
    const std::vector<uint8_t>& GetEncodedImage() const { return m_EncodedImage; }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    std::vector<uint8_t> m_EncodedImage;
};
} // namespace OrvexEngine
