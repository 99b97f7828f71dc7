#include "Services/Managed/Game/TBLocaleAdjust.h"
#include <algorithm>
#include <memory>
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Core/Locale.h"

namespace Game
{
void TBLocaleAdjust::Start()
{
    // The device's locale, compared exactly as the scene wrote it.
    const std::shared_ptr<kvutil::Locale> device = kvutil::Locale::Default();
    const std::string language = device != nullptr ? device->LanguageCode : std::string();
    const std::string identifier = language + "_" + (device != nullptr ? device->CountryCode : std::string());
    m_CurrentSetting = nullptr;
    const int32_t count = settings.IsNull() ? 0 : settings.Length();
    for (int32_t i = 0; i < count && !m_CurrentSetting; ++i)
        if (settings.Get(i) && settings.Get(i)->get_Identifier().View() == identifier)
            m_CurrentSetting = settings.Get(i);
    for (int32_t i = 0; i < count && !m_CurrentSetting; ++i)
        if (settings.Get(i) && settings.Get(i)->LanguageCode.View() == language)
            m_CurrentSetting = settings.Get(i);
    if (!m_CurrentSetting)
        return;
    Ref<CCText> text = get_gameObject()->GetComponent<CCText>();
    if (!text)
        ThrowScriptNullReference();
    if (text->get_Width() != m_CurrentSetting->width)
    {
        text->set_Width(std::max(0.0f, m_CurrentSetting->width));
        text->UpdateText();
    }
    Ref<OrvexEngine::Transform> self = get_transform();
    self->set_localScale(m_CurrentSetting->scale);
    self->set_localPosition(self->get_localPosition() + m_CurrentSetting->positionOffset);
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::TBLocaleAdjust, "Game.dll", "Game", "TBLocaleAdjust", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(settings);
}
