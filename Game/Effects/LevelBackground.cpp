#include "Game/Effects/LevelBackground.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
// Z of the stands and the back-drop, behind the pitch.
constexpr float kStandDepth = 5.0f;

Ref<OrvexEngine::Transform> Place(const Ref<OrvexEngine::GameObject>& prefab, Vector3 position,
                                  const Ref<OrvexEngine::Transform>& parent)
{
    Ref<OrvexEngine::GameObject> made = OrvexEngine::CastObject<OrvexEngine::GameObject>(
        OrvexEngine::Object::Instantiate(prefab, position, OrvexEngine::Quaternion::get_identity()));
    if (!made)
        throw NullReferenceException("A stadium prefab made no game object.");
    Ref<OrvexEngine::Transform> placed = made->get_transform();
    if (parent)
        placed->set_parent(parent);
    return placed;
}

Ref<OrvexEngine::Transform> FindBorder(const char* name)
{
    Ref<OrvexEngine::GameObject> found = OrvexEngine::GameObject::Find(ScriptString(name));
    if (!found)
        throw NullReferenceException(
            (std::string("The level background needs the scene object ") + name + ".").c_str());
    return found->get_transform();
}
} // namespace

void LevelBackground::Start()
{
    rightLevelBorderObject = FindBorder("RightLevelBorder");
    leftLevelBorderObject = FindBorder("LeftLevelBorder");
    levelWidth =
        std::fabs(rightLevelBorderObject->get_position().x - leftLevelBorderObject->get_position().x) + 5.0f;
    GenerateStadium();
}

void LevelBackground::GenerateStadium()
{
    const Vector3 p = get_transform()->get_position();
    Ref<OrvexEngine::GameObject> stadiumObject =
        NewScriptObject<OrvexEngine::GameObject>(ScriptString("Stadium"));
    const Ref<OrvexEngine::Transform> stadium = stadiumObject->get_transform();

    Ref<OrvexEngine::Transform> firstEnd =
        Place(sideStadium, p + Vector3(0.0f, stadiumMiddleHeight - 0.5f, kStandDepth), nullptr);
    stadium->set_position(firstEnd->get_position());
    firstEnd->set_parent(stadium);

    middleForegroundFloorCount = int32_t(std::ceil(levelWidth / grassBannerSeperation)) + 4;
    for (int32_t i = 0; i < middleForegroundFloorCount; ++i)
    {
        Ref<OrvexEngine::Transform> banner =
            Place(grassBannerPrefab, p + Vector3(float(i) * grassBannerSeperation, 0.0f, 0.0f), nullptr);
        banner->Translate(Vector3(-3.0f, 0.0f, 0.0f), OrvexEngine::Space::Self);
    }

    const int32_t segments = std::max(
        1, int32_t(std::ceil((levelWidth / stadiumMiddleSeperation - stadiumMiddleHorizontalOffset) / 1.5f)) +
               5);
    for (int32_t i = 0; i < segments; ++i)
        Place(stadiumMiddlePrefab,
              p + Vector3(stadiumMiddleHorizontalOffset + float(i) * stadiumMiddleSeperation,
                          stadiumMiddleHeight, kStandDepth),
              stadium);

    const int32_t m = int32_t(
        std::ceil((levelWidth / backgroundMiddleSeperation - backgroundMiddleHorizontalOffset) / 1.5f));
    const int32_t backdrops = m < 1 ? 3 : 3 * m;
    for (int32_t i = 0; i < backdrops; ++i)
        Place(backgroundMiddle,
              p + Vector3(backgroundMiddleHorizontalOffset + float(i) * backgroundMiddleSeperation,
                          backgroundMiddleHeight, kStandDepth),
              stadium);

    Ref<OrvexEngine::Transform> secondEnd =
        Place(sideStadium,
              p + Vector3(2.0f * stadiumMiddleHorizontalOffset + float(segments) * stadiumMiddleSeperation,
                          stadiumMiddleHeight - 0.5f, kStandDepth),
              nullptr);
    secondEnd->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    secondEnd->set_parent(stadium);

    stadium->set_localScale(Vector3(1.5f, 1.5f, 1.0f));
    stadium->Translate(Vector3(-7.0f, -0.7f, 0.0f), OrvexEngine::Space::Self);
}
} // namespace Game

using Game::LevelBackground;
ORVEX_SCRIPT_CLASS(LevelBackground, kGameImageName, "", "LevelBackground", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(GenerateStadium);
    ORVEX_FIELD(sideStadium);
    ORVEX_FIELD(grassBannerPrefab);
    ORVEX_FIELD(grassBannerSeperation);
    ORVEX_FIELD(stadiumMiddlePrefab);
    ORVEX_FIELD(stadiumMiddleSeperation);
    ORVEX_FIELD(stadiumMiddleHeight);
    ORVEX_FIELD(stadiumMiddleHorizontalOffset);
    ORVEX_FIELD(backgroundMiddle);
    ORVEX_FIELD(backgroundMiddleSeperation);
    ORVEX_FIELD(backgroundMiddleHeight);
    ORVEX_FIELD(backgroundMiddleHorizontalOffset);
    ORVEX_FIELD(levelWidth);
    ORVEX_FIELD(middleForegroundFloorCount);
    ORVEX_FIELD(rightLevelBorderObject);
    ORVEX_FIELD(leftLevelBorderObject);
}
