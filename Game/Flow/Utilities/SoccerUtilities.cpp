#include "Game/Flow/Utilities/SoccerUtilities.h"
#include <cmath>
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Modules/TextMesh.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
const char* const kAnalyticsModule = "MyAnalytics";
constexpr float kStoppedTimeScale = 0.000001f;

void Log(const std::string& name, const GameServicesLink::Parameters& parameters)
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->LogEvent(name, parameters, kAnalyticsModule);
}

GameServicesLink::Parameters LevelParameters()
{
    Ref<GameController> controller = GameController::instance;
    std::string chapter = std::to_string(controller ? controller->get_currentChapter() : 0);
    std::string level = std::to_string(controller ? controller->get_currentLevel() : 0);
    return {{"CHAPTER", chapter}, {"LEVEL", level}, {"COMBINED", "CHAPTER_" + chapter + "_LEVEL_" + level}};
}

// None is logged: the caller gets the zero point.
Ref<OrvexEngine::Camera> LevelOrMainCamera(bool useGUICam)
{
    Ref<OrvexEngine::Camera> cam;
    if (!useGUICam)
        cam = OrvexEngine::Camera::get_main();
    else if (LevelControllerLink::current != nullptr)
        cam = LevelControllerLink::current->get_GUICamera();
    if (!cam)
        OrvexEngine::Debug::LogError(ScriptString(useGUICam ? "There is no level GUI camera." : "There is no main camera."));
    return cam;
}

bool ExplosionApplies(const Ref<OrvexEngine::GameObject>& collider)
{
    return collider && collider->get_transform()->GetComponent<OrvexEngine::Rigidbody2D>() &&
           !collider->CompareTag("Ball");
}

void PushAway(const Ref<OrvexEngine::GameObject>& collider, float force, const OrvexEngine::Vector3& centre, float radius)
{
    Ref<OrvexEngine::Transform> transform = collider->get_transform();
    OrvexEngine::Vector3 position = transform->get_position();
    float dx = position.x - centre.x, dy = position.y - centre.y, dz = position.z - centre.z;
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // At the centre itself there is no direction to push in.
    if (length <= 1e-5f)
        return;
    float factor = force * (1.0f - length / radius) / length;
    transform->GetComponent<OrvexEngine::Rigidbody2D>()->AddForce(OrvexEngine::Vector2(dx * factor, dy * factor));
}
} // namespace

LevelEvent SoccerUtilities::OnLevelRestart = [] {
    LevelEvent event;
    event += NoEventHandler();
    return event;
}();

float SoccerUtilities::DT() { return OrvexEngine::Time::get_deltaTime(); }
float SoccerUtilities::get_iDT() { return OrvexEngine::Time::get_unscaledDeltaTime(); }
void SoccerUtilities::StopTime() { OrvexEngine::Time::set_timeScale(kStoppedTimeScale); }
void SoccerUtilities::ResumeTime() { OrvexEngine::Time::set_timeScale(1.0f); }
void SoccerUtilities::SetTimeScale(float scale) { OrvexEngine::Time::set_timeScale(scale); }

ScriptString SoccerUtilities::GetSaveGamePath()
{
    if (OrvexEngine::Application::get_platform() == OrvexEngine::RuntimePlatform::Android)
        return ScriptString("/data/data/com.orvex.soccer/shared_prefs/saveData");
    return ScriptString(std::string(OrvexEngine::Application::get_persistentDataPath().View()) + "/saveData.xml");
}

OrvexEngine::Vector2 SoccerUtilities::ScreenToWorldPoint2D(const Ref<OrvexEngine::Camera>& cam,
                                                      const OrvexEngine::Vector3& screenPoint)
{
    const float cameraZ = cam->get_transform()->get_position().z;
    return OrvexEngine::Vector2(
        cam->ScreenToWorldPoint(OrvexEngine::Vector3(screenPoint.x, screenPoint.y, screenPoint.z - cameraZ)));
}

OrvexEngine::Vector2 SoccerUtilities::ScreenToWorldPoint2D(const OrvexEngine::Vector3& screenPoint, bool useGUICam)
{
    Ref<OrvexEngine::Camera> cam = LevelOrMainCamera(useGUICam);
    return cam ? ScreenToWorldPoint2D(cam, screenPoint) : OrvexEngine::Vector2::get_zero();
}

OrvexEngine::Vector2 SoccerUtilities::ScreenToViewportPoint2D(const OrvexEngine::Vector3& screenPoint)
{
    const Ref<OrvexEngine::Camera> cam = OrvexEngine::Camera::get_main();
    const float cameraZ = cam->get_transform()->get_position().z;
    return OrvexEngine::Vector2(
        cam->ScreenToViewportPoint(OrvexEngine::Vector3(screenPoint.x, screenPoint.y, screenPoint.z - cameraZ)));
}

OrvexEngine::Vector2 SoccerUtilities::WorldToViewPortPoint2D(const Ref<OrvexEngine::Camera>& camera,
                                                        const OrvexEngine::Vector3& worldPoint)
{
    return OrvexEngine::Vector2(camera->WorldToViewportPoint(worldPoint));
}

OrvexEngine::Vector2 SoccerUtilities::WorldToViewPortPoint2D(const OrvexEngine::Vector3& worldPoint, bool useGUICam)
{
    Ref<OrvexEngine::Camera> cam = LevelOrMainCamera(useGUICam);
    return cam ? WorldToViewPortPoint2D(cam, worldPoint) : OrvexEngine::Vector2::get_zero();
}

void SoccerUtilities::LoadLevel(const ScriptString& level, bool overrideNextLevel)
{
    ResetPhysic2DLayers();
    if (overrideNextLevel && GameController::instance)
        GameController::instance->nextScene = level;
    OrvexEngine::Application::LoadLevel(ScriptString("LoadingScreen"));
}

void SoccerUtilities::ResetPhysic2DLayers()
{
    for (int32_t layer : {11, 17, 18})
        OrvexEngine::Physics2D::IgnoreLayerCollision(8, layer, false);
}

void SoccerUtilities::ReloadLevel()
{
    OnLevelRestart();
    ResetPhysic2DLayers();
    ResumeTime();
    LoadLevel(OrvexEngine::Application::get_loadedLevelName(), true);
    AnalyticsLogEventWithLevelIdentifier("LEVEL_RESTART");
}

void SoccerUtilities::ReloadScene()
{
    ResumeTime();
    LoadLevel(OrvexEngine::Application::get_loadedLevelName(), true);
}

void SoccerUtilities::add_OnLevelRestart(const LevelEvent::Handler& handler) { OnLevelRestart += handler; }
void SoccerUtilities::remove_OnLevelRestart(const LevelEvent::Handler& handler) { OnLevelRestart -= handler; }

float SoccerUtilities::MapValueRange(float value, float min, float max, float originalMin, float originalMax, bool clamped)
{
    float mapped = min + (value - originalMin) * (max - min) / (originalMax - originalMin);
    return clamped ? OrvexEngine::Mathf::Clamp(mapped, min, max) : mapped;
}

bool SoccerUtilities::IsApproximatelyEqual(float x, float y, float acceptableVariance)
{
    return std::fabs(x - y) < acceptableVariance;
}

float SoccerUtilities::smooth(float from, float to, float t)
{
    float eased = (1.0f - std::cos(float(M_PI) * t)) / 2.0f;
    return from + (to - from) * eased;
}

OrvexEngine::Vector3 SoccerUtilities::smooth(const OrvexEngine::Vector3& from, const OrvexEngine::Vector3& to, float t)
{
    return OrvexEngine::Vector3(smooth(from.x, to.x, t), smooth(from.y, to.y, t), smooth(from.z, to.z, t));
}

OrvexEngine::Vector3 SoccerUtilities::ClampVector3(const OrvexEngine::Vector3& value, const OrvexEngine::Vector3& min,
                                                   const OrvexEngine::Vector3& max)
{
    return OrvexEngine::Vector3(OrvexEngine::Mathf::Clamp(value.x, min.x, max.x),
                                OrvexEngine::Mathf::Clamp(value.y, min.y, max.y),
                                OrvexEngine::Mathf::Clamp(value.z, min.z, max.z));
}

OrvexEngine::Color SoccerUtilities::ConvertColorFrom255(int32_t r, int32_t g, int32_t b)
{
    return OrvexEngine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

float SoccerUtilities::GetTextWidth(const Ref<OrvexEngine::TextMesh>& text)
{
    Ref<OrvexEngine::Renderer> renderer = text ? text->GetComponent<OrvexEngine::Renderer>() : nullptr;
    return renderer ? 2.0f * renderer->get_bounds().get_extents().x : 0.0f;
}

void SoccerUtilities::ApplyVertexColorToMesh(Ref<OrvexEngine::Mesh>& mesh, const OrvexEngine::Color& color)
{
    ScriptArray<OrvexEngine::Color> colors = mesh->get_colors();
    for (int32_t i = 0; i < colors.Length(); ++i)
        colors.Set(i, color);
    // The mesh hands out a copy: without giving it back the mesh would stay as it was.
    mesh->set_colors(colors);
}

Ref<OrvexEngine::AudioClip> SoccerUtilities::GetRandomClipFromArray(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips)
{
    if (clips.IsNull() || clips.Length() == 0)
        return nullptr;
    return clips.Get(OrvexEngine::Random::Range(0, clips.Length()));
}

void SoccerUtilities::AddExplosionForce(const Ref<OrvexEngine::GameObject>& collider, float explosionForce,
                                        const OrvexEngine::Vector3& explosionPosition, float explosionRadius)
{
    if (ExplosionApplies(collider))
        PushAway(collider, explosionForce, explosionPosition, explosionRadius);
}

void SoccerUtilities::AddExplosionForce(const ScriptArray<Ref<OrvexEngine::GameObject>>& colliders, float explosionForce,
                                        const OrvexEngine::Vector3& explosionPosition, float explosionRadius)
{
    for (int32_t i = 0; i < colliders.Length(); ++i)
        AddExplosionForce(colliders.Get(i), explosionForce, explosionPosition, explosionRadius);
}

void SoccerUtilities::PlayVibration(int32_t) {}
void SoccerUtilities::StopVibration() {}

void SoccerUtilities::SetIngameHUDVisibility(bool visible)
{
    if (MenusLink::current != nullptr)
        MenusLink::current->SetIngameHUDVisibility(visible);
}

void SoccerUtilities::SetCoinDisplayVisiblity(bool)
{
    if (MenusLink::current != nullptr)
        MenusLink::current->MoveInCoinDisplay();
}

void SoccerUtilities::AnalyticsLogEventWithLevelIdentifier(const ScriptString& eventName)
{
    Log(std::string(eventName.View()), LevelParameters());
}

void SoccerUtilities::AnalyticsLogTimedEventWithLevelIdentifier(const ScriptString& eventName)
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->LogTimedEvent(std::string(eventName.View()), LevelParameters(), kAnalyticsModule);
}

void SoccerUtilities::AnalyticsEndTimedEventWithLevelIdentifier(const ScriptString& eventName)
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->EndTimedEvent(std::string(eventName.View()), kAnalyticsModule);
}

void SoccerUtilities::AnalyticsLogJerseyUsedEvent(Outfit outfit) { Log("JERSEY", {{"USED", OutfitName(outfit)}}); }
void SoccerUtilities::AnalyticsLogJerseyBoughtEvent(Outfit outfit) { Log("JERSEY", {{"BOUGHT", OutfitName(outfit)}}); }
void SoccerUtilities::AnalyticsLogJerseyBoughtInTeaserEvent(Outfit outfit)
{
    Log("JERSEY", {{"BOUGHT_IN_TEASER", OutfitName(outfit)}});
}
void SoccerUtilities::AnalyticsLogBallPayedEvent(BallType type) { Log("BALL_USED", {{"PAID", BallTypeName(type)}}); }
void SoccerUtilities::AnalyticsLogBallFreeEvent(BallType type) { Log("BALL_USED", {{"FREE", BallTypeName(type)}}); }

void SoccerUtilities::ResetEvents()
{
    OnLevelRestart = LevelEvent();
    OnLevelRestart += NoEventHandler();
}
} // namespace Game
