#pragma once
// The game's shared helpers: save path, scene loading through the loading screen, pausing by
// time scale, the level-restart event, easing, explosion forces and level analytics.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>
#include "Game/Flow/Outfit.h"
#include "Game/Flow/Utilities/LevelEvent.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AudioClip;
class Camera;
class GameObject;
class Mesh;
class TextMesh;
struct Vector2;
}

namespace Game
{
class SoccerUtilities
{
public:
    static LevelEvent OnLevelRestart;

    // Frame time under the time scale, and without it.
    static float DT();
    static float get_iDT();
    // Not 0, so that time-based code keeps a step.
    static void StopTime();
    static void ResumeTime();
    static void SetTimeScale(float scale);

    static ScriptString GetSaveGamePath();

    // Screen and level plane: the screen point at the depth of the plane (its z less the
    // camera's z), turned by the camera; the x and y of the result.
    static OrvexEngine::Vector2 ScreenToWorldPoint2D(const Ref<OrvexEngine::Camera>& cam,
                                                     const OrvexEngine::Vector3& screenPoint);
    // The level's GUI camera when asked for, else the main camera.
    static OrvexEngine::Vector2 ScreenToWorldPoint2D(const OrvexEngine::Vector3& screenPoint, bool useGUICam);
    static OrvexEngine::Vector2 ScreenToViewportPoint2D(const OrvexEngine::Vector3& screenPoint);
    static OrvexEngine::Vector2 WorldToViewPortPoint2D(const Ref<OrvexEngine::Camera>& camera,
                                                       const OrvexEngine::Vector3& worldPoint);
    static OrvexEngine::Vector2 WorldToViewPortPoint2D(const OrvexEngine::Vector3& worldPoint, bool useGUICam);
    // Loads the loading screen, which then loads the game controller's next scene.
    static void LoadLevel(const ScriptString& level, bool overrideNextLevel);
    static void ResetPhysic2DLayers();
    static void ReloadLevel();
    static void ReloadScene();
    static void add_OnLevelRestart(const LevelEvent::Handler& handler);
    static void remove_OnLevelRestart(const LevelEvent::Handler& handler);

    static float MapValueRange(float value, float min, float max, float originalMin, float originalMax, bool clamped);
    static bool IsApproximatelyEqual(float x, float y, float acceptableVariance);
    static float smooth(float from, float to, float t);
    static OrvexEngine::Vector3 smooth(const OrvexEngine::Vector3& from, const OrvexEngine::Vector3& to, float t);
    static OrvexEngine::Vector3 ClampVector3(const OrvexEngine::Vector3& value, const OrvexEngine::Vector3& min,
                                             const OrvexEngine::Vector3& max);
    static OrvexEngine::Color ConvertColorFrom255(int32_t r, int32_t g, int32_t b);
    // Twice the x extent of the text's drawn bounds.
    static float GetTextWidth(const Ref<OrvexEngine::TextMesh>& text);
    static void ApplyVertexColorToMesh(Ref<OrvexEngine::Mesh>& mesh, const OrvexEngine::Color& color);
    // None for an empty array.
    static Ref<OrvexEngine::AudioClip> GetRandomClipFromArray(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips);

    // The generic helpers are defined in SoccerUtilitiesGenerics.h, which their callers include.
    // A uniformly drawn element; the element type's default for an empty array; a missing
    // array raises NullReferenceException.
    template <class T> static T GetRandomValueFromArray(const ScriptArray<T>& values);
    template <class T> static T GetRandomValue(const ScriptArray<T>& values);
    // A uniformly drawn key, in the dictionary's order; an empty one raises
    // ArgumentOutOfRangeException.
    template <class Dictionary>
    static typename Dictionary::key_type GetRandomKeyFromDictionary(const Dictionary& dictionary);
    // Every pair in order; a repeated key raises ArgumentException.
    template <class K, class V>
    static std::map<K, V> DictionaryFromKeyValuePairs(const std::vector<std::pair<K, V>>& kvps);
    // A new component of the original's exact class on the destination; no field is copied.
    template <class T>
    static Ref<T> CopyComponent(const Ref<T>& original, const Ref<OrvexEngine::GameObject>& destination);

    // Only objects with a 2D body that are not the "Ball"; beyond the radius the pull goes
    // towards the centre.
    static void AddExplosionForce(const Ref<OrvexEngine::GameObject>& collider, float explosionForce,
                                  const OrvexEngine::Vector3& explosionPosition, float explosionRadius);
    static void AddExplosionForce(const ScriptArray<Ref<OrvexEngine::GameObject>>& colliders, float explosionForce,
                                  const OrvexEngine::Vector3& explosionPosition, float explosionRadius);

    static void PlayVibration(int32_t touchSenseVibrationId);
    static void StopVibration();
    static void SetIngameHUDVisibility(bool visible);
    static void SetCoinDisplayVisiblity(bool visible);

    static void AnalyticsLogEventWithLevelIdentifier(const ScriptString& eventName);
    static void AnalyticsLogTimedEventWithLevelIdentifier(const ScriptString& eventName);
    static void AnalyticsEndTimedEventWithLevelIdentifier(const ScriptString& eventName);
    static void AnalyticsLogJerseyUsedEvent(Outfit outfit);
    static void AnalyticsLogJerseyBoughtEvent(Outfit outfit);
    static void AnalyticsLogJerseyBoughtInTeaserEvent(Outfit outfit);
    static void AnalyticsLogBallPayedEvent(BallType type);
    static void AnalyticsLogBallFreeEvent(BallType type);

    // Back to a fresh run: OnLevelRestart holds its empty handler only.
    static void ResetEvents();
};
} // namespace Game
