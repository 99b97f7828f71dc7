#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenAlpha.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "Kits/WidgetKit/UICamera.h"
#include "Kits/WidgetKit/UIDragObject.h"

void RegisterWidgetKitLibrary()
{
    EventDelegate::StaticClass();
    UITweener::StaticClass();
    TweenPosition::StaticClass();
    TweenScale::StaticClass();
    TweenAlpha::StaticClass();
    UIRect::AnchorPoint::StaticClass();
    UIRect::StaticClass();
    UI2DSprite::StaticClass();
    UICamera::MouseOrTouch::StaticClass();
    UICamera::StaticClass();
    UIDragObject::StaticClass();
}
