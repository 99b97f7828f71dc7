#include "Services/Managed/Game/TutorialPopup.h"
#include <string>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/TBLocalize.h"

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

template <class T> Ref<T> ChildComponent(OrvexEngine::Transform& root, const char* path)
{
    Ref<OrvexEngine::Transform> child = root.Find(ScriptString(path));
    Ref<T> found = child ? child->get_gameObject()->GetComponent<T>() : Ref<T>();
    if (!found)
        OrvexEngine::Debug::LogError(ScriptString(std::string("TutorialPopup: no ") + path + " with its component."));
    return found;
}
} // namespace

void TutorialPopup::Awake()
{
    Ref<OrvexEngine::Transform> root = get_transform();
    closeContainer = ChildComponent<TweenScale>(*root, "Panel/CloseContainer");
    infoGraphicRenderer = ChildComponent<OrvexEngine::SpriteRenderer>(*root, "Panel/InfoGraphic");
    infoLabel = ChildComponent<TBLocalize>(*root, "Panel/Label");
}

void TutorialPopup::Update()
{
    if (closeTimer <= 0.0f)
        return;
    closeTimer -= SoccerUtilities::get_iDT();
    if (closeTimer < 0.0f)
        closeTimer = 0.0f;
}

void TutorialPopup::SetContent(const Tutorial* tutorial)
{
    // The menus fill the popup before its first activation, which is when Awake runs.
    if (!infoLabel || !infoGraphicRenderer || !closeContainer)
        Awake();
    if (infoGraphicRenderer)
        infoGraphicRenderer->set_sprite(tutorial ? tutorial->graphic : Ref<OrvexEngine::Sprite>());
    if (infoLabel)
    {
        if (tutorial == nullptr)
        {
            // An empty key would take the shown text as its key: blank both.
            infoLabel->key = ScriptString::Empty();
            if (Ref<CCText> text = infoLabel->get_Text())
                text->set_Text(ScriptString::Empty());
        }
        else
        {
            infoLabel->key = tutorial->key;
            infoLabel->OnLocalize();
            // The entry's size and width count lines of the label's font; the text box lays
            // its text out in the font's pixels.
            Ref<CCText> text = infoLabel->get_Text();
            Ref<CCFont> font = text ? text->get_Font() : Ref<CCFont>();
            const float pixels = font && font->size > 0 ? float(font->size) : 1.0f;
            const float size = tutorial->textSize;
            Ref<OrvexEngine::Transform> label = infoLabel->get_transform();
            label->set_localScale(size != -1.0f ? Vector3(size / pixels, size / pixels, 1.0f)
                                                : Vector3(kDefaultTextScale / pixels, kDefaultTextScale / pixels, 0.0f));
            // The text box rebuilds itself only when the width changes.
            if (text)
                text->set_Width((tutorial->textWidth != -1.0f ? tutorial->textWidth : kDefaultTextWidth) * pixels);
            label->set_localPosition(Tutorial::defaultTextPosition + tutorial->textOffset);
        }
    }
    closeTimer = tutorial ? tutorial->closeButtonDelay : 0.0f;
    if (closeTimer > 0.0f)
    {
        closeTimer = closeButtonDelay;
        ShowCloseButton(false);
    }
    else
    {
        closeTimer = 0.0f;
        ShowCloseButton(true);
    }
}

void TutorialPopup::ShowCloseButton(bool immediate)
{
    if (!closeContainer)
        return;
    Ref<OrvexEngine::Transform> button = closeContainer->get_transform();
    if (immediate)
    {
        button->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        return;
    }
    button->set_localScale(Vector3(0.0f, 0.0f, 0.0f));
    closeContainer->delay = closeButtonDelay;
    closeContainer->PlayForward();
    closeContainer->ResetToBeginning();
}

MenuTutorialPopup& MenuTutorialPopup::Shared()
{
    static MenuTutorialPopup link;
    return link;
}

void MenuTutorialPopup::set_tutorialPopup(const Ref<TutorialPopup>& popup)
{
    tutorialPopup = popup;
    tutorialPopupOwner = MenuControllerParent::currentMenuController;
}

Ref<TutorialPopup> MenuTutorialPopup::get_tutorialPopup()
{
    Ref<MenuControllerParent> menus = MenuControllerParent::currentMenuController;
    if (tutorialPopup && tutorialPopupOwner.Get() == menus.Get())
        return tutorialPopup;
    tutorialPopup = nullptr;
    tutorialPopupOwner = menus;
    if (menus && menus->popupInstance.size() > size_t(MenuPopup::TUTORIAL))
    {
        if (Ref<OrvexEngine::GameObject> popup = menus->GetPopupInstance(MenuPopup::TUTORIAL))
            tutorialPopup = popup->GetComponent<TutorialPopup>();
    }
    return tutorialPopup;
}

void MenuTutorialPopup::SetContent(const Tutorial* tutorial)
{
    if (Ref<TutorialPopup> popup = get_tutorialPopup())
        popup->SetContent(tutorial);
}
} // namespace Game

using Game::TutorialPopup;
ORVEX_SCRIPT_CLASS(TutorialPopup, kGameImageName, "", "TutorialPopup", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(ShowCloseButton);
    ORVEX_METHOD(get_canBeClosed);
    ORVEX_FIELD(infoLabel);
    ORVEX_FIELD(infoGraphicRenderer);
    ORVEX_FIELD(closeContainer);
    ORVEX_FIELD(closeButtonDelay);
    ORVEX_FIELD(closeTimer);
}
