#include "tests/Classes/PlayerTestScripts/PrefabSpawnerScript.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Transform.h"
#include "tests/Classes/PlayerTestScripts/FieldReportScript.h"

namespace Game
{
void PrefabSpawner::Start()
{
    if (!prefab)
        LogString("PrefabSpawner: no prefab");
    for (int32_t i = 0; prefab && i < count; ++i)
    {
        Ref<OrvexEngine::GameObject> made = OrvexEngine::Object::Instantiate(prefab);
        if (!made)
        {
            LogString("PrefabSpawner: nothing made");
            continue;
        }
        Ref<OrvexEngine::Transform> transform = made->get_transform();
        Ref<FieldReport> report = made->GetComponent<FieldReport>();
        const bool ownTarget = report && report->target && transform->get_childCount() > 0 &&
                               report->target == transform->GetChild(0)->get_gameObject();
        const std::string line = "PrefabSpawner: " + std::string(made->get_name().CStr()) + ", active " +
                                 (made->get_activeInHierarchy() ? "yes" : "no") + ", children " +
                                 std::to_string(transform->get_childCount()) + ", own target " +
                                 (ownTarget ? "yes" : "no");
        LogString(line.c_str());
    }
    if (nextLevel >= 0)
        OrvexEngine::Application::LoadLevel(nextLevel);
}

ORVEX_SCRIPT_CLASS(PrefabSpawner, kGameImageName, "Game", "PrefabSpawner", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(prefab);
    ORVEX_FIELD(count);
    ORVEX_FIELD(nextLevel);
}
} // namespace Game
