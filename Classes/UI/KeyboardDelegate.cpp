#include "Classes/UI/KeyboardDelegate.h"
#include <algorithm>
#include "Classes/Orvex/ShellAssert.h"
#include "Classes/Orvex/SystemVersion.h"
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/HostTextInputView.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
KeyboardDelegate* gInstance = nullptr;
bool gInputHiddenRequest = false;
bool gInputHiddenPending = false;

const float kToolbarHeight = 48.0f;
const float kHighDensityDPI = 300.0f;

HostRect Rect(float x, float y, float width, float height)
{
    HostRect rect;
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    return rect;
}

HostRect Union(const HostRect& a, const HostRect& b)
{
    if (a.width <= 0.0f && a.height <= 0.0f)
        return b;
    if (b.width <= 0.0f && b.height <= 0.0f)
        return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    return Rect(left, top, right - left, bottom - top);
}
} // namespace

void SetKeyboardInputHiddenRequest(bool hidden)
{
    gInputHiddenRequest = hidden;
    gInputHiddenPending = true;
}

void KeyboardDelegate::Initialize()
{
    if (!ShellAssert(gInstance == nullptr, "[KeyboardDelegate Initialize] called after creating keyboard"))
        return;
    gInstance = new KeyboardDelegate();
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (gInstance == nullptr)
        gInstance = new KeyboardDelegate();
    return gInstance;
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return gInstance;
}

void KeyboardDelegate::StartReorientation()
{
    if (gInstance != nullptr && gInstance->_active)
    {
        gInstance->HideUI();
        gInstance->_rotating = true;
    }
}

void KeyboardDelegate::FinishReorientation()
{
    if (gInstance != nullptr && gInstance->_rotating)
    {
        gInstance->ShowUI();
        gInstance->_rotating = false;
    }
}

void KeyboardDelegate::Release()
{
    delete gInstance;
    gInstance = nullptr;
    gInputHiddenRequest = false;
    gInputHiddenPending = false;
}

KeyboardDelegate::KeyboardDelegate()
{
    textView = std::make_shared<HostTextInputView>(Rect(0.0f, 480.0f, 480.0f, 30.0f), true);
    textView->fontSize = 18.0f;
    textView->SetHidden(true);

    textField = std::make_shared<HostTextInputView>(Rect(0.0f, 0.0f, 120.0f, 30.0f), false);
    textField->borderStyle = 3;
    textField->fontSize = 20.0f;
    textField->clearButtonMode = 1;
    textField->onShouldReturn = [this]() { return TextFieldShouldReturn(); };

    toolbar = std::make_shared<HostToolbar>(Rect(0.0f, 160.0f, 320.0f, 64.0f));
    toolbar->SetHidden(true);
    // Touches on the toolbar belong to it, never to the game.
    SetViewTouchMode(toolbar, kViewTouchIgnore);

    HostBarItem field;
    field.kind = HostBarItem::kCustomView;
    field.customView = textField;
    HostBarItem done;
    done.kind = HostBarItem::kDone;
    done.action = [this]() { TextInputDone(); };
    HostBarItem cancel;
    cancel.kind = HostBarItem::kCancel;
    cancel.action = [this]() { TextInputCancel(); };
    viewToolbarItems = {done, cancel};
    fieldToolbarItems = {field, done, cancel};

    m_KeyboardObserver = GetHostKeyboard().AddObserver([this](HostKeyboardNotification notification, const HostRect& frame) {
        switch (notification)
        {
        case kKeyboardDidShow:
            KeyboardDidShow(frame);
            break;
        case kKeyboardWillHide:
            KeyboardWillHide();
            break;
        case kKeyboardDidChangeFrame:
            KeyboardDidChangeFrame(frame);
            break;
        }
    });
}

KeyboardDelegate::~KeyboardDelegate()
{
    HostKeyboard& keyboard = GetHostKeyboard();
    keyboard.RemoveObserver(m_KeyboardObserver);
    keyboard.ResignFirstResponder(textView.get());
    keyboard.ResignFirstResponder(textField.get());
    ForgetViewTouchMode(toolbar.get());
    if (editView)
        editView->RemoveFromSuperview();
}

void KeyboardDelegate::SetKeyboardParams(const KeyboardParams& params)
{
    if (_active)
        Hide();
    initialText = params.text != nullptr ? params.text : "";
    _multiline = params.multiline;
    keyboardType = params.keyboardType;

    HostTextInputView& target = _multiline ? *textView : *textField;
    if (!_multiline)
    {
        textField->SetPlaceholder(params.placeholder != nullptr ? params.placeholder : "");
        textView->inputAccessoryView = toolbar;
    }
    target.SetText(initialText);
    target.keyboardType = params.keyboardType;
    target.autocorrectionType = params.autocorrectionType;
    target.secureTextEntry = params.secure;
    target.keyboardAppearance = params.appearance;

    toolbar->items = _multiline ? viewToolbarItems : fieldToolbarItems;
    inputView = _multiline ? textView.get() : textField.get();
    editView = _multiline ? HostViewRef(textView) : HostViewRef(toolbar);

    ShouldHideInput(gInputHiddenRequest);
    _done = false;
    _canceled = false;
    _active = true;
}

void KeyboardDelegate::Show()
{
    ShowUI();
}

void KeyboardDelegate::Hide()
{
    HideUI();
    _done = true;
}

void KeyboardDelegate::ShowUI()
{
    if (!editView || inputView == nullptr)
        return;
    editView->SetHidden(true);
    if (HostView* rendering = GetShellRenderingView())
    {
        // The rendering view is held by its owner; only the subview link is ours.
        rendering->AddSubview(editView);
    }
    GetHostKeyboard().BecomeFirstResponder(inputView);
}

void KeyboardDelegate::HideUI()
{
    if (inputView != nullptr)
        GetHostKeyboard().ResignFirstResponder(inputView);
    if (editView)
    {
        editView->RemoveFromSuperview();
        editView->SetHidden(true);
    }
}

void KeyboardDelegate::SystemHideKeyboard()
{
    _active = editView && GetHostKeyboard().GetFirstResponder() == editView.get();
    if (editView)
        editView->SetHidden(true);
    _area = HostRect();
}

void KeyboardDelegate::PositionInput(const HostRect& keyboardRect, float x, float y)
{
    if (_multiline)
    {
        const float height = GetScreenHost().GetDeviceDPI() > kHighDensityDPI ? 75.0f : 100.0f;
        textView->SetFrame(Rect(0.0f, y - kToolbarHeight, keyboardRect.width, height));
    }
    else
    {
        const float statusBar = float(int(GetHostStatusBarHeight()));
        toolbar->SetFrame(Rect(0.0f, y - kToolbarHeight - statusBar, keyboardRect.width, kToolbarHeight));
        HostRect field = textField->GetFrame();
        field.width = keyboardRect.width - 54.0f - 100.0f;
        textField->SetFrame(field);
    }
    _area = Rect(x, y, keyboardRect.width, keyboardRect.height);
    UpdateInputHidden();
}

void KeyboardDelegate::UpdateInputHidden()
{
    if (gInputHiddenPending)
    {
        ShouldHideInput(gInputHiddenRequest);
        gInputHiddenPending = false;
    }
    textField->returnKeyType = _inputHidden ? HostTextInputView::kReturnKeyDone : HostTextInputView::kReturnKeyDefault;
    if (editView)
        editView->SetHidden(_inputHidden);
    if (inputView != nullptr)
        inputView->SetHidden(_inputHidden);
}

void KeyboardDelegate::ShouldHideInput(bool hide)
{
    // The pads for numbers and phone numbers keep the input line visible.
    const bool hideable = keyboardType == 0 || keyboardType == 1 || keyboardType == 2 || keyboardType == 3 ||
                          keyboardType == 7;
    _inputHidden = hide && hideable;
}

HostRect KeyboardDelegate::QueryArea() const
{
    if (!editView || editView->IsHidden())
        return _area;
    return Union(_area, editView->GetFrame());
}

std::string KeyboardDelegate::GetText() const
{
    if (_canceled)
        return initialText;
    if (inputView == nullptr)
        return initialText;
    return inputView->GetText();
}

void KeyboardDelegate::SetText(const std::string& text)
{
    HostTextInputView& target = _multiline ? *textView : *textField;
    if (IsShellSystemVersionAtLeast(7, 0) && !IsShellSystemVersionAtLeast(8, 0))
        SetTextWorkaround(target, text);
    target.SetText(text);
}

void KeyboardDelegate::SetTextWorkaround(HostTextInputView& view, const std::string& text)
{
    view.SelectAll();
    view.InsertText(text);
}

bool KeyboardDelegate::TextFieldShouldReturn()
{
    Hide();
    return true;
}

void KeyboardDelegate::TextInputDone()
{
    Hide();
}

void KeyboardDelegate::TextInputCancel()
{
    _canceled = true;
    Hide();
}

HostRect KeyboardDelegate::ToRenderingView(const HostRect& windowFrame) const
{
    const HostView* rendering = GetShellRenderingView();
    return rendering != nullptr ? rendering->ConvertRectFromWindow(windowFrame) : windowFrame;
}

void KeyboardDelegate::KeyboardDidShow(const HostRect& endFrame)
{
    if (inputView == nullptr)
        return;
    const HostRect rect = ToRenderingView(endFrame);
    PositionInput(rect, rect.x, rect.y);
    _active = true;
}

void KeyboardDelegate::KeyboardWillHide()
{
    SystemHideKeyboard();
}

void KeyboardDelegate::KeyboardDidChangeFrame(const HostRect& endFrame)
{
    _active = true;
    const HostRect rect = ToRenderingView(endFrame);
    const HostView* rendering = GetShellRenderingView();
    const float bottom = rendering != nullptr ? rendering->GetBounds().height : 0.0f;
    if (rendering != nullptr && rect.y >= bottom)
        SystemHideKeyboard();
    else
        PositionInput(rect, rect.x, rect.y);
}
