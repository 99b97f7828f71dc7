#include "Platform/Host/HostKeyboard.h"
#include <algorithm>
#include "Platform/Host/HostTextInputView.h"

HostKeyboard& GetHostKeyboard()
{
    static HostKeyboard keyboard;
    return keyboard;
}

void HostKeyboard::SetWindowSize(float width, float height)
{
    m_WindowWidth = width;
    m_WindowHeight = height;
}

int HostKeyboard::AddObserver(const HostKeyboardObserver& observer)
{
    const int identifier = m_NextObserver++;
    m_Observers.push_back(Observer{identifier, observer});
    return identifier;
}

void HostKeyboard::RemoveObserver(int identifier)
{
    m_Observers.erase(std::remove_if(m_Observers.begin(), m_Observers.end(),
                                     [identifier](const Observer& observer) { return observer.identifier == identifier; }),
                      m_Observers.end());
}

void HostKeyboard::Notify(HostKeyboardNotification notification, const HostRect& frame)
{
    // An observer may add or remove observers while it runs.
    const std::vector<Observer> observers = m_Observers;
    for (const Observer& observer : observers)
        observer.callback(notification, frame);
}

bool HostKeyboard::BecomeFirstResponder(HostTextInputView* view)
{
    if (view == nullptr)
        return false;
    m_FirstResponder = view;
    HostRect frame;
    frame.width = m_WindowWidth;
    frame.height = float(kKeyboardHeight);
    frame.y = m_WindowHeight - frame.height;
    if (m_Backend != nullptr)
        m_Backend->StartTextInput(frame);
    const bool wasShown = m_Shown;
    m_Shown = true;
    m_Frame = frame;
    Notify(wasShown ? kKeyboardDidChangeFrame : kKeyboardDidShow, frame);
    return true;
}

void HostKeyboard::ResignFirstResponder(HostTextInputView* view)
{
    if (view == nullptr || view != m_FirstResponder)
        return;
    // Observers of will-hide find the view no longer holding the focus.
    const HostRect frame = m_Frame;
    const bool wasShown = m_Shown;
    m_FirstResponder = nullptr;
    m_Shown = false;
    m_Frame = HostRect();
    if (wasShown)
        Notify(kKeyboardWillHide, frame);
    if (m_Backend != nullptr)
        m_Backend->StopTextInput();
}

HostRect HostKeyboard::GetFrame() const
{
    return m_Frame;
}

void HostKeyboard::InsertText(const char* utf8)
{
    if (m_FirstResponder == nullptr || utf8 == nullptr)
        return;
    if (!m_FirstResponder->IsMultiline())
    {
        // A single-line field takes no line breaks.
        std::string text(utf8);
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
        m_FirstResponder->InsertText(text);
        return;
    }
    m_FirstResponder->InsertText(utf8);
}

void HostKeyboard::DeleteBackward()
{
    if (m_FirstResponder != nullptr)
        m_FirstResponder->DeleteBackward();
}

void HostKeyboard::PressReturn()
{
    HostTextInputView* view = m_FirstResponder;
    if (view == nullptr)
        return;
    if (view->IsMultiline())
    {
        view->InsertText("\n");
        return;
    }
    if (view->onShouldReturn)
        view->onShouldReturn();
}

void HostKeyboard::MoveFrame(const HostRect& frame)
{
    m_Frame = frame;
    Notify(kKeyboardDidChangeFrame, frame);
}

void HostKeyboard::Reset()
{
    m_FirstResponder = nullptr;
    m_Backend = nullptr;
    m_Shown = false;
    m_Frame = HostRect();
    m_WindowWidth = 320.0f;
    m_WindowHeight = 480.0f;
    m_Observers.clear();
}
