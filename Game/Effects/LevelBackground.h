#pragma once
// The stadium along the pitch: an end stand at each end, banners at pitch level, a row of
// stand segments and the back-drop behind them, all under one "Stadium" object.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class LevelBackground : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelBackground)
public:
    // Measures the level between its border objects, then builds the stadium.
    void Start();
    void GenerateStadium();

    Ref<OrvexEngine::GameObject> sideStadium;
    Ref<OrvexEngine::GameObject> grassBannerPrefab;
    float grassBannerSeperation = 5.0f;
    Ref<OrvexEngine::GameObject> stadiumMiddlePrefab;
    float stadiumMiddleSeperation = 4.0f;
    float stadiumMiddleHeight = 0.0f;
    float stadiumMiddleHorizontalOffset = 0.0f;
    Ref<OrvexEngine::GameObject> backgroundMiddle;
    float backgroundMiddleSeperation = 4.0f;
    float backgroundMiddleHeight = 0.0f;
    float backgroundMiddleHorizontalOffset = 0.0f;

    float levelWidth = 0.0f;
    // The number of banners.
    int32_t middleForegroundFloorCount = 0;
    Ref<OrvexEngine::Transform> rightLevelBorderObject;
    Ref<OrvexEngine::Transform> leftLevelBorderObject;
};
} // namespace Game
