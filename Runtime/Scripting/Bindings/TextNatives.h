#pragma once
#include "Runtime/Core/Math/Color.h"

namespace OrvexEngine
{
struct Color;
}
// The natives of OrvexEngine.GUIText, TextMesh, Font and TextGenerator, and the hook that
// tells scripts a dynamic font's texture was rebuilt.
void RegisterTextNatives();
// The fourteen of TextGenerator; RegisterTextNatives runs them too.
void RegisterTextGeneratorNatives();
// A script colour as the text components store it: each channel below 0 counts as 0, above 1
// gives 255, otherwise it is truncated.
ColorRGBA32 ScriptColorToColor32(const OrvexEngine::Color& color);
