#include "Services/Managed/Game/TBLocalize.h"
#include "Game/Menus/TextFitting.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Game/TBLocalization.h"

namespace Game
{
Ref<CCText> TBLocalize::get_Text() const { return get_gameObject()->GetComponent<CCText>(); }

void TBLocalize::set_value(const ScriptString& value)
{
    if (value.IsNull() || value.View().empty())
        return;
    if (Ref<CCText> text = get_Text())
        text->set_Text(value);
}

void TBLocalize::OnLocalize()
{
    Ref<CCText> text = get_Text();
    if ((key.IsNull() || key.View().empty()) && text)
        key = text->get_Text();
    if (!key.IsNull() && !key.View().empty())
        set_value(ScriptString(kvutil::Language::Get(std::string(key.View()))));
    TBLocalization::get_Instance()->Localize(text);
    // A new text may no longer fit its background sprite.
    if (Ref<FitTextBoxToSprite> fit = get_gameObject()->GetComponent<FitTextBoxToSprite>())
        fit->FitToSprite();
}

void TBLocalize::Start()
{
    mStarted = true;
    if (localizeOnStart)
        OnLocalize();
}

void TBLocalize::OnEnable()
{
    // The first enable comes before Start.
    if (mStarted)
        OnLocalize();
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::TBLocalize, "Game.dll", "Game", "TBLocalize", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnLocalize);
    ORVEX_FIELD(key);
    ORVEX_FIELD(localizeOnStart);
}
