#pragma once
// Texts made to fit: scaled once to a fraction of the screen width, centred together with an
// icon right after them, or shrunk step by step until they fit a box.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

class CCText;

namespace OrvexEngine
{
class GameObject;
class MeshFilter;
}

namespace Game
{
class TextScaling : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextScaling)
public:
    void Start();
    // The fraction of the screen width the text spans.
    float sizeX = 0.0f;
};

class TextWithIcon : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextWithIcon)
public:
    static constexpr float kOverlap = 0.2f;
    void UpdatePosition();

    Ref<OrvexEngine::GameObject> iconNextToText;
    Ref<OrvexEngine::MeshFilter> textMesh;
};

class FitTextBoxToSprite : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FitTextBoxToSprite)
public:
    void Start();
    // Shrinks by `precision` until half the text's width plus `margin` fits maxSize.x; a
    // box no text can fit stops at the smallest step.
    void FitToSprite();

    OrvexEngine::Vector2 maxSize;
    Ref<CCText> ccText;
    float precision = 0.05f;
    float margin = 0.3f;
};
} // namespace Game
