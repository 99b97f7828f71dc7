#pragma once
// Fits the text box beside it to the device's language once, at start: the first setting of
// the device's language and country, else of its language, gives width, scale and offset.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "Services/Managed/Game/LocaleSetting.h"

namespace Game
{
class TBLocaleAdjust : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TBLocaleAdjust)
public:
    void Start();
    Ref<LocaleSetting> get_currentSetting() const { return m_CurrentSetting; }
    void set_currentSetting(const Ref<LocaleSetting>& value) { m_CurrentSetting = value; }

    ScriptArray<Ref<LocaleSetting>> settings;

private:
    Ref<LocaleSetting> m_CurrentSetting;
};
} // namespace Game
