#pragma once
// What a control shows: text, image and tooltip.
#include "Runtime/IMGUI/UTF16String.h"

class Texture;

struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    // Null: no image.
    Texture* image = nullptr;
};
