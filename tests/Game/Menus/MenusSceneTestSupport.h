#pragma once
// The menus' tests over the input tests' scene (a perspective main camera at z = -10 and the
// orthographic "GUI Camera" there too), with one more orthographic camera "NGUICamera"
// centred on (3, 2) that shows 2 world units from bottom to top of the 640 x 960 screen.
#include "tests/Game/Input/PadSceneTestSupport.h"
#include <vector>
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace OrvexEngine
{
class AudioClip;
}

namespace menutest
{
class MenusSceneTest : public inputtest::PadSceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A script component with its script asset, so copies of the object keep it.
    template <class T> Ref<T> Script(const Ref<OrvexEngine::GameObject>& go)
    {
        return Ref<T>(reinterpret_cast<T*>(AddScriptTo(go, T::StaticClass())));
    }
    ScriptingObject* AddScriptTo(const Ref<OrvexEngine::GameObject>& go, ScriptingClass* klass);
    // A new object made a child of `parent`, keeping its world place.
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name);
    // A sprite `width` world units wide and half as high, destroyed at the end of the test.
    Ref<OrvexEngine::Sprite> NewSprite(float width = 1.0f);
    // A sound clip, destroyed at the end of the test.
    Ref<OrvexEngine::AudioClip> NewClip();

    Ref<OrvexEngine::Camera> nguiCamera;

private:
    std::vector<int32_t> m_Sprites;
    std::vector<int32_t> m_Clips;
};
} // namespace menutest
