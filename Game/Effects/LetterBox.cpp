#include "Game/Effects/LetterBox.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Modules/GUITexture.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<LetterBox> LetterBox::Instance;

namespace
{
Ref<OrvexEngine::GUITexture> Bar(const OrvexEngine::Transform& parent, const char* name)
{
    Ref<OrvexEngine::Transform> child = parent.Find(name);
    if (!child)
        throw NullReferenceException(ScriptString(std::string("The letter box has no child \"") + name + "\"."));
    Ref<OrvexEngine::GUITexture> bar = child->get_gameObject()->GetComponent<OrvexEngine::GUITexture>();
    if (!bar)
        throw NullReferenceException(ScriptString(std::string("The letter box bar \"") + name + "\" has no GUI texture."));
    return bar;
}
} // namespace

void LetterBox::Awake()
{
    Instance = this;
}

void LetterBox::OnDestroy()
{
    if (Instance.Get() == this)
        Instance = nullptr;
}

void LetterBox::OnLevelWasLoaded(int32_t)
{
    moving = false;
    timer = 0.0f;
    SetBarsActive(false);
}

void LetterBox::FindBars()
{
    if (!mBottom)
        mBottom = Bar(*get_transform(), "BottomLetterbox");
    if (!mTop)
        mTop = Bar(*get_transform(), "TopLetterbox");
}

void LetterBox::Start()
{
    FindBars();
    targetHeight = float(OrvexEngine::Screen::get_height()) / 9.0f;
}

void LetterBox::SetBarsActive(bool active)
{
    FindBars();
    mBottom->get_gameObject()->SetActive(active);
    mTop->get_gameObject()->SetActive(active);
}

void LetterBox::Update()
{
    if (!moving)
        return;
    timer += SoccerUtilities::get_iDT() * (moveIn ? -4.0f : 4.0f);
    FindBars();
    // The last step lands on the curve's end, so the bars always reach their full height.
    const bool ended = std::fabs(timer) >= 2.0f;
    const float h = ended ? targetHeight : SoccerUtilities::smooth(startHeight, targetHeight, std::min(timer * 0.5f, 1.0f));
    if (ended)
    {
        moving = false;
        timer = 0.0f;
        if (!moveIn)
        {
            SetBarsActive(false);
            return;
        }
    }
    mBottom->set_pixelInset(OrvexEngine::Rect(0.0f, 0.0f, 0.0f, h));
    mTop->set_pixelInset(OrvexEngine::Rect(0.0f, 0.0f, 0.0f, -h));
}

void LetterBox::MoveIn()
{
    if (moving)
        return;
    moveIn = true;
    moving = true;
    SetBarsActive(true);
}

void LetterBox::MoveOut()
{
    if (moving)
        return;
    moveIn = false;
    moving = true;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::LetterBox;
ORVEX_SCRIPT_CLASS(LetterBox, kGameImageName, "", "LetterBox", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(OnLevelWasLoaded);
    ORVEX_METHOD(MoveIn);
    ORVEX_METHOD(MoveOut);
    ORVEX_METHOD(get_Instance);
    ORVEX_FIELD(moveIn);
    ORVEX_FIELD(moving);
}
