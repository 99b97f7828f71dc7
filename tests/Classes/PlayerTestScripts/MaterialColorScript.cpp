#include "tests/Classes/PlayerTestScripts/MaterialColorScript.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
void MaterialColorScript::Update()
{
    if (++m_Frames != 1)
        return;
    Ref<OrvexEngine::SpriteRenderer> renderer = GetComponent<OrvexEngine::SpriteRenderer>();
    renderer->get_material()->set_color(OrvexEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

ORVEX_SCRIPT_CLASS(MaterialColorScript, kGameImageName, "Game", "MaterialColorScript",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Update);
}
} // namespace Game
