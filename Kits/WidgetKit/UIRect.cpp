#include "Kits/WidgetKit/UIRect.h"
#include "ScriptAPI/Transform.h"

UIRect::UIRect() : leftAnchor(NewScriptObject<AnchorPoint>()), rightAnchor(NewScriptObject<AnchorPoint>()) {}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(UIRect::AnchorPoint, kGameImageName, "", "UIRect/AnchorPoint", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(target);
    ORVEX_FIELD(relative);
    ORVEX_FIELD(absolute);
}
ORVEX_SCRIPT_CLASS(UIRect, kGameImageName, "", "UIRect", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(get_alpha);
    ORVEX_METHOD(set_alpha);
    ORVEX_FIELD(leftAnchor);
    ORVEX_FIELD(rightAnchor);
}
