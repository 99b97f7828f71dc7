#include "Game/Menus/ScreenData.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Screen.h"

namespace Game
{
Ref<ScreenData> ScreenData::instance;
float ScreenData::_dpi = -1.0f;
float ScreenData::_densityScale = -1.0f;

float ScreenData::get_dpi()
{
    if (_dpi <= 0.0f)
    {
        const float reported = OrvexEngine::Screen::get_dpi();
        _dpi = reported > 0.0f ? reported : DEFAULT_DPI;
    }
    return _dpi;
}

float ScreenData::get_densityScale()
{
    if (_densityScale <= 0.0f)
    {
        const float heightFactor = float(OrvexEngine::Screen::get_height()) / DEFAULT_HEIGHT;
        const float scale = get_dpi() * DENSITY_SCALE_FACTOR / DEFAULT_DPI / heightFactor;
        _densityScale = std::clamp(scale, MIN_DENSITY_SCALE, MAX_DENSITY_SCALE);
    }
    return _densityScale;
}

Ref<ScreenData> ScreenData::GetInstance()
{
    // Made without a game object, so it never counts as alive: test the reference itself.
    if (instance.Get() == nullptr)
        instance = NewScriptObject<ScreenData>();
    return instance;
}

void ScreenData::Destroy()
{
    instance = nullptr;
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::WindowsViewStates, kGameImageName, "", "WindowsViewStates")

using Game::ScreenData;
ORVEX_SCRIPT_CLASS(ScreenData, kGameImageName, "", "ScreenData", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(get_dpi);
    ORVEX_METHOD(get_densityScale);
    ORVEX_METHOD(GetInstance);
    ORVEX_METHOD(Destroy);
}
