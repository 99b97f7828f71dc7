#pragma once
// A row of team flags laid out once at start: as many flags as fit the view's width (an odd
// number, so one stands in the middle at twice the size), each on an anchor; scrolling moves
// the middle flag's neighbours faster so the row keeps its spacing around the larger flag.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class TeamMenuScrollbar : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TeamMenuScrollbar)
public:
    void Start();
    void Scroll(float delta);
    void SnapToAnchor();
    // The anchor nearest to x, the earlier one on a tie; IndexOutOfRangeException when empty.
    static float ClosestTo(const ScriptArray<float>& anchors, float x);

    float get_middleAnchorDistance() const { return middleAnchorDistance; }
    void set_middleAnchorDistance(float value) { middleAnchorDistance = value; }
    ScriptArray<float> get_anchorPoints() const { return anchorPoints; }
    void set_anchorPoints(const ScriptArray<float>& value) { anchorPoints = value; }

    ScriptArray<Ref<OrvexEngine::GameObject>> flags;
    float flagOffset = 1.0f;
    int32_t flagsOnScreen = 0;
    float middleDeltaFactor = 0.0f;
    int32_t middleAnchor = 0;
    float middleAnchorDistance = 0.0f;
    ScriptArray<float> anchorPoints;
};
} // namespace Game
