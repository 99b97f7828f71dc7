#pragma once
// The offer button over the services' fixture: objects made through the API with script
// components as a scene has them (each with its script asset), destroyed after the test; the
// menus' class-wide button switch and current controller as at start.
#include <memory>
#include <string>
#include <vector>
#include "GameServicesFixture.h"
#include "Game/Menus/MenuNeighbours.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Material.h"
#include "tests/Game/Menus/MenusSceneTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

class CCText;
class Shader;

namespace servicestest
{
class ShopTest : public GameServicesTest
{
protected:
    void TearDown() override;
    Ref<OrvexEngine::GameObject> New(const char* name, const Ref<OrvexEngine::GameObject>& parent = nullptr);
    template <class T> Ref<T> Script(const Ref<OrvexEngine::GameObject>& go)
    {
        return Ref<T>(reinterpret_cast<T*>(AddScriptTo(go, T::StaticClass())));
    }
    ScriptingObject* AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass);
    // Frames of the given length, main queue drained before each.
    void Frames(int count, double seconds = 0.02);

private:
    std::vector<int32_t> m_Made;
};

// The coin shop and the teaser over the menus' scene (cameras, touches, keys), with the
// services' globals fresh around each test, the account settings of the generated forms and
// a double of the game's sound.
class MenuEffectsDouble : public Game::MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float, bool, int32_t, bool) override;
    void FadeOut(float duration) override { calls.push_back("fade out " + std::to_string(duration).substr(0, 4)); }
    std::vector<std::string> calls;
};

class ShopSceneTest : public menutest::MenusSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A child of parent under that name.
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name);
    // Main queue, then one frame, that many times.
    void Settle(int frames = 3);
    // Frames of 0.02 seconds over that time.
    void Wait(double seconds) { Settle(int(seconds / 0.02 + 0.5)); }

    // A text box with a material of its own under parent, for the text localization.
    Ref<CCText> TextBox(const Ref<OrvexEngine::GameObject>& parent, const char* name);
    // The current language of the text localization.
    void UseLanguage(const char* language, const char* country);
    // Lines of the engine log since the last call that hold the text.
    int Logged(const std::string& text);

    MenuEffectsDouble effects;

private:
    Game::MenuEffectsLink* m_PreviousEffects = nullptr;
    std::unique_ptr<LogCapture> m_Log;
    Shader* m_TextShader = nullptr;
    std::vector<Ref<OrvexEngine::Material>> m_Materials;
    size_t m_LogTaken = 0;
};
} // namespace servicestest
