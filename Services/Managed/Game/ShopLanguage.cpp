#include "Services/Managed/Game/ShopLanguage.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
std::string CurrentLanguageCode()
{
    return TBLocalization::currentLocale != nullptr ? TBLocalization::currentLocale->LanguageCode : std::string();
}

void DisableLocaleAdjustFor(const Ref<OrvexEngine::GameObject>& label, std::initializer_list<const char*> codes)
{
    if (!label)
        return;
    const std::string language = CurrentLanguageCode();
    for (const char* code : codes)
    {
        if (language != code)
            continue;
        if (Ref<TBLocaleAdjust> adjust = label->GetComponent<TBLocaleAdjust>())
            adjust->set_enabled(false);
        return;
    }
}
} // namespace Game
