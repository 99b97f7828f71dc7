#pragma once
// What the HUD uses of the game's localization, which comes with later work: the current
// language's code and a text key's localized string (which also gives the text box the
// language's font unless told to keep the scene's). None set: keys show as they are.
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"

class CCText;

namespace Game
{
class HudLocalizationLink
{
public:
    virtual ~HudLocalizationLink() = default;
    virtual std::string LanguageCode() const = 0;
    virtual std::string Get(const std::string& key, const Ref<CCText>& textBox, bool useDefault) = 0;
    static HudLocalizationLink* current;
};
} // namespace Game
