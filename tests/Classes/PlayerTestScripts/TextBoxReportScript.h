#pragma once
// A script a test puts into a scene: after the given number of frames it logs, for every text
// box a screen camera draws, the screen rectangles of the glyph quads of the mesh its renderer
// draws, so a test can tell whether shipped texts overlap or leave the screen.
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// Logs "TextBoxes <frames> <width> <height>", then for each drawn box "TextBox <n> <camera> <path> | <text>"
// and per glyph "TextGlyph <n> <left> <bottom> <right> <top>" in screen pixels, rows from the
// bottom; "TextBoxes end" closes the report.
class TextBoxReport final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextBoxReport)
public:
    void LateUpdate();

    // Frames of this scene before the report.
    int32_t frames = 0;

private:
    int32_t m_Counted = 0;
};
} // namespace Game
