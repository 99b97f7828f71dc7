#include "Kits/WidgetKit/UI2DSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void UI2DSprite::Awake()
{
    Apply();
}

void UI2DSprite::OnEnable()
{
    Apply();
}

Ref<OrvexEngine::Sprite> UI2DSprite::get_sprite2D() const
{
    return mSprite;
}

void UI2DSprite::set_sprite2D(const Ref<OrvexEngine::Sprite>& sprite)
{
    mSprite = sprite;
    Apply();
}

void UI2DSprite::set_color(const OrvexEngine::Color& color)
{
    mColor = color;
    Apply();
}

void UI2DSprite::set_alpha(float alpha)
{
    mColor.a = alpha;
    Apply();
}

Ref<OrvexEngine::SpriteRenderer> UI2DSprite::get_cachedRenderer()
{
    if (!mRenderer)
    {
        Ref<OrvexEngine::GameObject> holder = get_gameObject();
        mRenderer = holder->GetComponent<OrvexEngine::SpriteRenderer>();
        if (!mRenderer)
            mRenderer = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    }
    return mRenderer;
}

void UI2DSprite::Apply()
{
    Ref<OrvexEngine::SpriteRenderer> renderer = get_cachedRenderer();
    if (!renderer)
        return;
    if (renderer->get_sprite().Get() != mSprite.Get())
        renderer->set_sprite(mSprite);
    renderer->set_color(mColor);
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Attributes.h"
ORVEX_SCRIPT_CLASS(UI2DSprite, kGameImageName, "", "UI2DSprite", UIRect, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(get_sprite2D);
    ORVEX_METHOD(set_sprite2D);
    ORVEX_METHOD(get_color);
    ORVEX_METHOD(set_color);
    ORVEX_METHOD(get_cachedRenderer);
    ORVEX_STORED_PRIVATE_FIELD(mSprite);
    ORVEX_STORED_PRIVATE_FIELD(mColor);
}
