#include "Game/Menus/MainMenuBackgroundScale.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/PlacementCamera.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void MainMenuBackgroundScale::Start()
{
    SubscribeOnce<&MainMenuBackgroundScale::RescaleOnScreenSize>(GameController::OnResize, this, m_ResizeSubscribed);
    ScaleToScreen();
}

void MainMenuBackgroundScale::Update()
{
    if (inUpdate)
        ScaleToScreen();
}

void MainMenuBackgroundScale::RescaleOnScreenSize()
{
    if (!inUpdate)
        ScaleToScreen();
}

void MainMenuBackgroundScale::OnDestroy()
{
    Unsubscribe<&MainMenuBackgroundScale::RescaleOnScreenSize>(GameController::OnResize, this, m_ResizeSubscribed);
}

void MainMenuBackgroundScale::ScaleToScreen()
{
    Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    if (!renderer)
        return;
    const OrvexEngine::Vector3 covered = renderer->get_bounds().get_size();
    // A renderer with nothing to show has no size to stretch.
    if (covered.x == 0.0f || covered.y == 0.0f)
        return;
    Ref<OrvexEngine::Transform> transform = get_transform();
    const OrvexEngine::Vector3 scale = transform->get_localScale();
    transform->set_localScale(OrvexEngine::Vector3(size * scale.x * ScreenInfo::GetScreenWidth() / covered.x,
                                                   size * scale.y * ScreenInfo::GetScreenHeight() / covered.y, 1.0f));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::MainMenuBackgroundScale;
ORVEX_SCRIPT_CLASS(MainMenuBackgroundScale, kGameImageName, "", "MainMenuBackgroundScale", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(RescaleOnScreenSize);
    ORVEX_METHOD(ScaleToScreen);
    ORVEX_FIELD(size);
    ORVEX_FIELD(inUpdate);
}
