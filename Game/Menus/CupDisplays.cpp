#include "Game/Menus/CupDisplays.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
bool Writable(const Ref<CCText>& label)
{
    return label && label->get_enabled();
}
} // namespace

void CupDisplay::Start()
{
    chapter = GameController::instance->get_currentChapter();
    if (Ref<OrvexEngine::GameObject> child = FindChildObject(get_gameObject(), "TextCupNumbers"))
        cupNumberText = child->GetComponent<CCText>();
}

int32_t CupDisplay::CalcCupsPerChapter()
{
    cupsPerChapter = 0;
    for (int32_t level = 0; level <= 10; ++level)
        cupsPerChapter += GameController::instance->GetCups(chapter, level);
    return cupsPerChapter;
}

void CupDisplay::Update()
{
    const int32_t cups = CalcCupsPerChapter();
    if (lastCupsPerChapter == cups)
        return;
    lastCupsPerChapter = cups;
    if (Writable(cupNumberText))
        cupNumberText->set_Text((std::to_string(cups) + " / 30").c_str());
}

void CupDisplayTop::Awake()
{
    cupDisplayLeftPart = FindChildObject(get_gameObject(), "CupDisplayLeftPart");
    if (Ref<OrvexEngine::GameObject> number = FindChildObject(cupDisplayLeftPart, "CupDisplayNumber"))
        cupDisplayNumber = number->GetComponent<CCText>();
    if (cupDisplayLeftPart)
        positionCupDisplayLeftPart = cupDisplayLeftPart->GetComponent<Positioning>();
    if (positionCupDisplayLeftPart)
        positionVectorCupLeftPart = positionCupDisplayLeftPart->GetPositionFactors();
}

void CupDisplayTop::UpdateCupDisplay()
{
    const int32_t total = GameController::instance->get_allCups();
    if (lastPlayerCups == total)
        return;
    if (Writable(cupDisplayNumber))
        cupDisplayNumber->set_Text(std::to_string(total).c_str());
    lastPlayerCups = total;
    const int32_t characters = cupDisplayNumber ? cupDisplayNumber->get_Length() : 0;
    if (positionCupDisplayLeftPart)
        positionCupDisplayLeftPart->SetPositionFactors(positionVectorCupLeftPart.x + float(characters / 2) / 45.0f,
                                                       positionVectorCupLeftPart.y);
}
} // namespace Game

using Game::CupDisplay;
using Game::CupDisplayTop;
ORVEX_SCRIPT_CLASS(CupDisplay, kGameImageName, "", "CupDisplay", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(CalcCupsPerChapter);
}
ORVEX_SCRIPT_CLASS(CupDisplayTop, kGameImageName, "", "CupDisplayTop", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateCupDisplay);
}
