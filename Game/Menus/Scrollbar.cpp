#include "Game/Menus/Scrollbar.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/ScrollSelection.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<ScrollSelection> CarouselBeside(const Ref<OrvexEngine::Transform>& own)
{
    Ref<OrvexEngine::Transform> parent = own->get_parent();
    if (!parent)
        return nullptr;
    return parent->GetComponentInChildren<ScrollSelection>();
}
} // namespace

void Scrollbar::Start()
{
    scrollSelection = CarouselBeside(get_transform());
    scroller = FindChildObject(get_gameObject(), "Scrollbar_Front");
    Update();
}

void Scrollbar::Update()
{
    if (!scrollSelection)
    {
        DebugQRT::LogError(ScriptString("scrollSelection is null (Scrollbar , Line: 16)"));
        return;
    }
    const float percent = scrollSelection->get_scrollPercent();
    if (percentage == percent)
        return;
    percentage = percent;
    scrollPosition = minPosition + percentage * (maxPosition - minPosition);
    if (!scroller)
        return;
    Ref<OrvexEngine::Transform> knob = scroller->get_transform();
    knob->set_localPosition(OrvexEngine::Vector3(knob->get_localPosition().x, scrollPosition, 0.0f));
}

void Scrollbar::SetNewSelection()
{
    scrollSelection = CarouselBeside(get_transform());
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Scrollbar;
ORVEX_SCRIPT_CLASS(Scrollbar, kGameImageName, "", "Scrollbar", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetNewSelection);
    ORVEX_FIELD(scrollSelection);
    ORVEX_FIELD(scroller);
    ORVEX_FIELD(percentage);
    ORVEX_FIELD(scrollPosition);
    ORVEX_FIELD(minPosition);
    ORVEX_FIELD(maxPosition);
}
