#include "Platform/WidgetKit/WidgetKitRegistration.h"
#include "Platform/WidgetKit/EventDelegate.h"
#include "Platform/WidgetKit/TweenAlpha.h"
#include "Platform/WidgetKit/TweenPosition.h"
#include "Platform/WidgetKit/TweenScale.h"
#include "Platform/WidgetKit/UI2DSprite.h"
#include "Platform/WidgetKit/UICamera.h"
#include "Platform/WidgetKit/UIDragObject.h"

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
