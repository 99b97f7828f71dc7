#pragma once
// The vertical scroll indicator of a carousel: its knob "Scrollbar_Front" moves from local
// y 1.95 at the start of the list to -1.95 at its end.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class ScrollSelection;

class Scrollbar : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Scrollbar)
public:
    void Start();
    void Update();
    // Looks the carousel up again, after the page swapped carousels.
    void SetNewSelection();

    Ref<ScrollSelection> scrollSelection;
    Ref<OrvexEngine::GameObject> scroller;
    float percentage = 0.0f;
    float scrollPosition = 0.0f;
    float minPosition = 1.95f;
    float maxPosition = -1.95f;
};
} // namespace Game
