#include "Game/Menus/ShopItemPoints.h"
#include <string>
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void ShopItemPoints::Init(ScrollSelection* mScroll)
{
    if (inited)
        return;
    inited = true;
    scrollSelection = mScroll;
    itemPoints.clear();
    const int32_t count = mScroll != nullptr ? mScroll->get_countItems() : 0;
    currentSelected.assign(size_t(count), false);
    currentColor.assign(size_t(count), OrvexEngine::Color());
    SetNewItemCount(count);
    UpdatePointSprites();
}

void ShopItemPoints::SetNewItemCount(int32_t _newItemCount)
{
    const int32_t difference = _newItemCount - itemCount;
    if (difference < 1)
    {
        for (int32_t i = 0; i < -difference && !itemPoints.empty(); ++i)
        {
            if (itemPoints.back())
                OrvexEngine::Object::Destroy(itemPoints.back()->get_gameObject());
            itemPoints.pop_back();
        }
    }
    else
    {
        for (int32_t i = 0; i < difference; ++i)
        {
            Ref<OrvexEngine::GameObject> point = OrvexEngine::Object::Instantiate(pointPrefab);
            point->set_name(ScriptString(std::to_string(i)));
            itemPoints.push_back(point->GetComponent<OrvexEngine::SpriteRenderer>());
            point->get_transform()->set_parent(get_transform());
        }
    }
    itemCount = _newItemCount;
    OrderPoints();
}

void ShopItemPoints::OrderPoints()
{
    Ref<OrvexEngine::Transform> row = get_transform();
    const OrvexEngine::Vector3 keptScale = row->get_localScale();
    row->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    const OrvexEngine::Vector3 p = row->get_position();
    for (size_t i = 0; i < itemPoints.size(); ++i)
    {
        if (!itemPoints[i])
            continue;
        Ref<OrvexEngine::Transform> dot = itemPoints[i]->get_transform();
        dot->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
        dot->set_localPosition(OrvexEngine::Vector3(
            anchorOffset * float(i) + p.x - 0.5f * anchorOffset * float(itemCount - 1), 0.0f, p.z));
    }
    row->set_localScale(keptScale);
}

void ShopItemPoints::SetPointSelected(int32_t _pointIndex)
{
    for (size_t i = 0; i < currentSelected.size(); ++i)
    {
        const bool current = int32_t(i) == _pointIndex;
        currentSelected[i] = current;
        currentColor[i] = current ? white : grey;
    }
    UpdatePointSprites();
}

void ShopItemPoints::UpdatePointSprites()
{
    for (int32_t i = 0; i < itemCount && size_t(i) < itemPoints.size(); ++i)
    {
        if (!itemPoints[size_t(i)])
            continue;
        const bool current = size_t(i) < currentSelected.size() && currentSelected[size_t(i)];
        itemPoints[size_t(i)]->set_sprite(current ? selectedPoint : unselectedPoint);
        if (size_t(i) < currentColor.size())
            itemPoints[size_t(i)]->set_color(currentColor[size_t(i)]);
    }
}
} // namespace Game

using Game::ShopItemPoints;
ORVEX_SCRIPT_CLASS(ShopItemPoints, kGameImageName, "", "ShopItemPoints", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(UpdatePointSprites);
    ORVEX_METHOD(OrderPoints);
    ORVEX_METHOD(ReassignSprites);
    ORVEX_FIELD(unselectedPoint);
    ORVEX_FIELD(selectedPoint);
    ORVEX_FIELD(anchorOffset);
    ORVEX_FIELD(pointPrefab);
    ORVEX_FIELD(itemCount);
    ORVEX_FIELD(white);
    ORVEX_FIELD(grey);
    ORVEX_FIELD(inited);
}
