#pragma once
// The run's one text localization: the font and glyph texture of the current language for
// text boxes, one text material instance per base material, and texts by key.
#include <map>
#include <memory>
#include <string>
#include "ScriptAPI/Behaviour.h"

class CCFont;
class CCText;
namespace OrvexEngine
{
class Material;
class Texture;
}
namespace kvutil
{
class Locale;
}

namespace Game
{
class TBLocalization : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TBLocalization)
public:
    static constexpr const char* kLanguagesFolder = "Data/Languages";

    // Found in the loaded scenes or made on a surviving object "_TBLocalization".
    static Ref<TBLocalization> get_Instance();
    // The font of a language code and the device's country code (any case).
    static std::string FontNameFor(const std::string& languageCode, const std::string& deviceCountryCode);

    void Awake();
    void OnDestroy();
    void Initialize();
    // Gives the text box the language's font (unless useDefault), then answers the key's text.
    std::string Get(const std::string& key, const Ref<CCText>& textBox, bool useDefault);
    void Localize(const Ref<CCText>& textBox);
    // Both the font and its glyph texture of the language loaded.
    bool HasLanguageFont() const;
    // The instance the next one copies from the device when null.
    static std::shared_ptr<kvutil::Locale> currentLocale;
    static Ref<TBLocalization> instance;
    static void ResetStatics();

    std::map<std::string, Ref<OrvexEngine::Material>> loadedMaterials;
    Ref<CCFont> currentFont;
    Ref<OrvexEngine::Texture> currentFontTexture;
};
} // namespace Game
