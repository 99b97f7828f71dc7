#pragma once
// The shell's one on-screen keyboard controller. It owns a single-line text field and a
// multi-line text view, shows the one a request asks for above the system keyboard with
// Done and Cancel buttons, and tracks whether editing is active, done or cancelled. The
// engine reaches it only through the ShellKeyboard entry points. Main thread only.
#include <string>
#include <vector>
#include "Platform/Host/HostToolbar.h"

class HostTextInputView;

struct KeyboardParams
{
    // None keeps the empty text.
    const char* text = nullptr;
    const char* placeholder = "";
    int keyboardType = 0;
    int autocorrectionType = 0;
    int appearance = 0;
    bool multiline = false;
    bool secure = false;
};

class KeyboardDelegate
{
public:
    // Creates the instance at launch; asserts when one exists already.
    static void Initialize();
    // The instance, created when there is none.
    static KeyboardDelegate* Instance();
    // The instance, or null.
    static KeyboardDelegate* Existing();
    // Around an interface rotation.
    static void StartReorientation();
    static void FinishReorientation();
    // Destroys the instance (process exit, tests).
    static void Release();

    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    void SetKeyboardParams(const KeyboardParams& params);
    void Show();
    void Hide();
    void ShowUI();
    void HideUI();
    void SystemHideKeyboard();
    // The keyboard's frame and origin, in the rendering view's points.
    void PositionInput(const HostRect& keyboardRect, float x, float y);
    void UpdateInputHidden();
    void ShouldHideInput(bool hide);
    HostRect QueryArea() const;
    std::string GetText() const;
    void SetText(const std::string& text);
    void SetTextWorkaround(HostTextInputView& view, const std::string& text);
    bool Active() const { return _active; }
    bool Done() const { return _done; }
    bool Canceled() const { return _canceled; }

    // The platform's callbacks.
    bool TextFieldShouldReturn();
    void TextInputDone();
    void TextInputCancel();
    void KeyboardDidShow(const HostRect& endFrame);
    void KeyboardWillHide();
    void KeyboardDidChangeFrame(const HostRect& endFrame);

    const std::shared_ptr<HostTextInputView>& GetTextView() const { return textView; }
    const std::shared_ptr<HostTextInputView>& GetTextField() const { return textField; }
    const std::shared_ptr<HostToolbar>& GetToolbar() const { return toolbar; }
    const HostViewRef& GetEditView() const { return editView; }
    HostTextInputView* GetInputView() const { return inputView; }
    bool IsInputHidden() const { return _inputHidden; }

private:
    KeyboardDelegate();
    HostRect ToRenderingView(const HostRect& windowFrame) const;

    std::shared_ptr<HostTextInputView> textView;
    std::shared_ptr<HostTextInputView> textField;
    std::shared_ptr<HostToolbar> toolbar;
    std::vector<HostBarItem> viewToolbarItems;
    std::vector<HostBarItem> fieldToolbarItems;
    HostTextInputView* inputView = nullptr;
    HostViewRef editView;
    HostRect _area;
    std::string initialText;
    int keyboardType = 0;
    bool _multiline = false;
    bool _inputHidden = false;
    bool _active = false;
    bool _done = false;
    bool _canceled = false;
    bool _rotating = false;
    int m_KeyboardObserver = 0;
};

// Set by ShellKeyboardSetInputHidden, applied by UpdateInputHidden.
void SetKeyboardInputHiddenRequest(bool hidden);
