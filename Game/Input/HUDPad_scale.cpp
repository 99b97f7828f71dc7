#include "Game/Input/HUDPad_scale.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
// The screen's density factor belongs to the menus' screen data, above this library:
// reached by its script class. 1 (no change) when it is not there.
float DensityScale()
{
    ScriptingImage* image = FindScriptingImage(kGameImageName);
    ScriptingClass* data = image != nullptr ? image->FindClass("", "ScreenData") : nullptr;
    ScriptingMethod* density = data != nullptr ? data->FindMethod("get_densityScale", 0) : nullptr;
    return density != nullptr ? density->Invoke(nullptr, nullptr).AsFloat() : 1.0f;
}

void Shrink(const Ref<OrvexEngine::GameObject>& pad, float factor)
{
    const Ref<OrvexEngine::Transform> transform = pad->get_transform();
    const OrvexEngine::Vector3 scale = transform->get_localScale();
    transform->set_localScale(OrvexEngine::Vector3(scale.x * factor, scale.y * factor, scale.z * factor));
}
} // namespace

void HUDPad_scale::Start()
{
    const float density = DensityScale();
    if (!(density < 1.0f))
        return;
    Shrink(scrollPad, density);
    scrollPad->GetComponent<UI2DSprite>()->rightAnchor->absolute = kScrollPadRightOffset;
    Shrink(analogPad, density);
    analogPad->GetComponent<UI2DSprite>()->leftAnchor->absolute = kAnalogPadLeftOffset;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
using Game::HUDPad_scale;
ORVEX_SCRIPT_CLASS(HUDPad_scale, kGameImageName, "", "HUDPad_scale", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(scrollPad);
    ORVEX_FIELD(analogPad);
}
