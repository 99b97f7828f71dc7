#pragma once
// The legacy screen image; scripts move it by its pixel inset.
#include "ScriptAPI/Modules/GUIElement.h"

namespace OrvexEngine
{
struct Rect;

class GUITexture : public GUIElement
{
    ORVEX_SCRIPT_CLASS_BODY(GUITexture)
public:
    // Raises NullReferenceException for a null or destroyed component.
    void set_pixelInset(const Rect& value);

private:
    void INTERNAL_set_pixelInset(const Rect& value);
};
} // namespace OrvexEngine
