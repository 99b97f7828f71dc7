#pragma once
// The shop's screens over the services' fixture: objects made through the API with script
// components as a scene has them (each with its script asset), destroyed after the test; the
// menus' class-wide button switch and current controller as at start.
#include <vector>
#include "GameServicesFixture.h"
#include "ScriptAPI/GameObject.h"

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
} // namespace servicestest
