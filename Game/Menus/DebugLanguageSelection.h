#pragma once
// The developer's language switch: cycles the game through its fourteen languages and
// reloads the running scene in the chosen one. The choice is class-wide, so it survives the
// reload, and the rest of the game reads the chosen language from here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
// A language and country code pair; locales are shared objects told apart by identity.
struct LocaleCodes
{
    std::string LanguageCode;
    std::string CountryCode;
};

class DebugLanguageSelection : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DebugLanguageSelection)
public:
    static constexpr const char* kLanguageTablePath = "Data/Languages/Strings";

    // Reads the device's locale.
    void Start();
    static const LocaleCodes& get_currentLanguage();
    // The next language, wrapping after the last: its table and text system, then the
    // running scene again.
    static void ChangeToNextLanguage();
    // Back to the first language and no device locale read (a new run).
    static void ResetStatics();

    static bool overrideLocale;
    static int32_t currentLocaleIndex;
    // en, th, de, es, fr, it, ja, nl, pt, ru, tr, ko, zh, then zh with country TW.
    static const std::vector<std::shared_ptr<const LocaleCodes>> locales;

private:
    static std::shared_ptr<const LocaleCodes> systemLanguage;
};
} // namespace Game
