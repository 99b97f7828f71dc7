#pragma once
// The system keyboard. A text input view that becomes the first responder brings it up
// along the bottom of the window; resigning takes it down. Observers hear the platform's
// keyboard notifications with the keyboard's end frame in window coordinates. Typed text
// goes to the first responder; a windowed host passes its text-input events here and
// tests type directly. Main thread only.
#include <functional>
#include <vector>
#include "Platform/Host/HostView.h"

class HostTextInputView;

enum HostKeyboardNotification
{
    kKeyboardDidShow,
    kKeyboardWillHide,
    kKeyboardDidChangeFrame,
};

// What a windowed host does when the keyboard comes and goes (start and stop its text
// input events, place the candidate window).
class HostKeyboardBackend
{
public:
    virtual ~HostKeyboardBackend() {}
    virtual void StartTextInput(const HostRect& inputRect) = 0;
    virtual void StopTextInput() = 0;
};

typedef std::function<void(HostKeyboardNotification, const HostRect& endFrame)> HostKeyboardObserver;

class HostKeyboard
{
public:
    enum
    {
        kKeyboardHeight = 216,
    };

    // The window the keyboard spans, in points.
    void SetWindowSize(float width, float height);
    void SetBackend(HostKeyboardBackend* backend) { m_Backend = backend; }

    // Returns an identifier for RemoveObserver.
    int AddObserver(const HostKeyboardObserver& observer);
    void RemoveObserver(int identifier);

    bool BecomeFirstResponder(HostTextInputView* view);
    void ResignFirstResponder(HostTextInputView* view);
    HostTextInputView* GetFirstResponder() const { return m_FirstResponder; }
    bool IsShown() const { return m_Shown; }
    // Zero while hidden.
    HostRect GetFrame() const;

    // Typing into the first responder.
    void InsertText(const char* utf8);
    void DeleteBackward();
    void PressReturn();

    // The keyboard moves without showing or hiding (a dock, a split): did-change-frame.
    void MoveFrame(const HostRect& frame);

    // Back to process start: hidden, no responder, no observers, no backend.
    void Reset();

private:
    void Notify(HostKeyboardNotification notification, const HostRect& frame);

    HostTextInputView* m_FirstResponder = nullptr;
    HostKeyboardBackend* m_Backend = nullptr;
    bool m_Shown = false;
    HostRect m_Frame;
    float m_WindowWidth = 320.0f;
    float m_WindowHeight = 480.0f;
    int m_NextObserver = 1;
    struct Observer
    {
        int identifier;
        HostKeyboardObserver callback;
    };
    std::vector<Observer> m_Observers;
};

HostKeyboard& GetHostKeyboard();
