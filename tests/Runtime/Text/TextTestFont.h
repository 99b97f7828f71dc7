#pragma once
// The test font: DejaVu Sans embedded as a dynamic font at size 16, with an Alpha8 texture
// of its own, and a FreeType of the test's own to derive the expected figures from.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"

namespace TextRenderingPrivate
{
class Font;
}
class Texture2D;

std::string DejaVuSansPath();
std::vector<char> ReadFileBytes(const std::string& path);

// Starts the font library for a suite, sets the capabilities the font reads, and puts
// everything back at the end.
class TextTestEnvironment
{
public:
    // Off the image path the device's own capabilities stay as they are.
    void Begin(bool throughImage = true);
    void End();

private:
    bool m_StartedFreeType = false;
    int m_MaxTextureSize = 0;
    bool m_ThroughImage = false;
    bool m_SetCaps = false;
};

// A time source whose frame count the test sets.
class FrameClock : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return 0.0; }
    double GetFixedTime() const override { return 0.0; }
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return frame; }
    int frame = 100;
};

// A dynamic DejaVu Sans font (names ["Arial"]) at the size, loaded as from a file.
TextRenderingPrivate::Font* NewTestFont(int fontSize = 16, int padding = 0, int spacing = 1);
void DestroyTestFont(TextRenderingPrivate::Font* font);
Texture2D* FontTexture2D(TextRenderingPrivate::Font& font);

// What FreeType alone gives for DejaVu Sans at a size.
struct ReferenceGlyph
{
    int width = 0, height = 0, left = 0, top = 0;
    float advance = 0.0f;
    std::vector<uint8_t> pixels; // rows top first, width bytes each
};
struct ReferenceMetrics
{
    float ascent = 0.0f;
    float lineSpacing = 0.0f;
};
ReferenceMetrics ReferenceFontMetrics(int size);
ReferenceGlyph ReferenceGlyphOf(int character, int size);
inline float Snap(float value)
{
    return float(int64_t(value + 0.5f + 1024.0f) - 1024);
}
