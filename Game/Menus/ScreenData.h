#pragma once
// The screen's density scale: how much the in-level touch pad shrinks on large screens of
// low density, from the dots per inch and the height in pixels, worked out once per run.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
enum class WindowsViewStates : int32_t
{
    FullscreenLandscape = 0,
    Snapped = 1,
    Filled = 2,
};

class ScreenData : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScreenData)
public:
    static constexpr float DEFAULT_DPI = 160.0f;
    static constexpr float DEFAULT_HEIGHT = 320.0f;
    static constexpr float MIN_DENSITY_SCALE = 0.75f;
    static constexpr float MAX_DENSITY_SCALE = 1.0f;
    static constexpr float DENSITY_SCALE_FACTOR = 1.5f;

    // The platform's dots per inch, DEFAULT_DPI when it reports none.
    static float get_dpi();
    static float get_densityScale();
    static Ref<ScreenData> GetInstance();
    static void Destroy();

    static Ref<ScreenData> instance;
    // 0 or less: not worked out yet.
    static float _dpi;
    static float _densityScale;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::WindowsViewStates)
