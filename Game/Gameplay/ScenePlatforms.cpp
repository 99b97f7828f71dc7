#include "Game/Gameplay/ScenePlatforms.h"
#include "Game/Gameplay/BalancingScript.h"
#include "Game/Gameplay/MovingPlatform.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
void ScenePlatforms::RegisterOnBalancePlatform(const Ref<OrvexEngine::GameObject>& platform,
                                               const Ref<OrvexEngine::GameObject>& body)
{
    if (Ref<BalancingScript> balancing = platform ? platform->GetComponent<BalancingScript>() : nullptr)
        balancing->RegisterGameObjectOnBalancePlatform(body);
}

void ScenePlatforms::RegisterOnMovingPlatform(const Ref<OrvexEngine::GameObject>& platform,
                                              const Ref<OrvexEngine::GameObject>& body)
{
    if (Ref<MovingPlatform> moving = platform ? platform->GetComponent<MovingPlatform>() : nullptr)
        moving->RegisterGameObjectOnPlatform(body);
}

void ScenePlatforms::ShowHeavyTutorial()
{
    // The tutorials belong to the level's flow, above this library: reached by their
    // script class, as the level data names it.
    ScriptingImage* image = FindScriptingImage(kGameImageName);
    ScriptingClass* tutorial = image != nullptr ? image->FindClass("", "Tutorial_Heavy") : nullptr;
    if (tutorial == nullptr)
        return;
    ScriptingMethod* show = tutorial->FindMethod("ShowTutorial", 0);
    Ref<OrvexEngine::Object> found = OrvexEngine::Object::FindObjectOfType(tutorial);
    if (show != nullptr && found)
        show->Invoke(found.Get(), nullptr);
}

ScenePlatforms& ScenePlatforms::Shared()
{
    static ScenePlatforms shared;
    return shared;
}
} // namespace Game
