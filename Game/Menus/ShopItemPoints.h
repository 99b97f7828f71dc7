#pragma once
// The row of dots beside a scrolling selection: one dot per item, spaced `anchorOffset` apart
// and centred on the row's object, the current item's dot white and the others grey.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class Sprite;
class SpriteRenderer;
}

namespace Game
{
class ScrollSelection;

class ShopItemPoints : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ShopItemPoints)
public:
    void Init(ScrollSelection* mScroll);
    void SetNewItemCount(int32_t _newItemCount);
    void SetPointSelected(int32_t _pointIndex);
    void UpdatePointSprites();
    void OrderPoints();
    void ReassignSprites() {}

    Ref<OrvexEngine::Sprite> unselectedPoint;
    Ref<OrvexEngine::Sprite> selectedPoint;
    float anchorOffset = 0.7f;
    Ref<OrvexEngine::GameObject> pointPrefab;
    Ref<ScrollSelection> scrollSelection;
    int32_t itemCount = 0;
    std::vector<Ref<OrvexEngine::SpriteRenderer>> itemPoints;
    std::vector<bool> currentSelected;
    std::vector<OrvexEngine::Color> currentColor;
    OrvexEngine::Color white = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrvexEngine::Color grey = OrvexEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    bool inited = false;
};
} // namespace Game
