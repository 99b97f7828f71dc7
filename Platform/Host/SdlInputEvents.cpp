#include "Platform/Host/SdlInputEvents.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include "Platform/Host/HostKeyboard.h"

namespace
{
// Mouse presses are a touch of their own, apart from every finger id SDL hands out.
const int64_t kMouseTouchKey = INT64_MIN;
} // namespace

SdlInputEvents::SdlInputEvents(const HostViewRef& view) : m_View(view)
{
}

bool SdlInputEvents::Touch(int64_t key, int phase, const HostPoint& location, double timestamp, HostTouchBatch& batch)
{
    HostTouchRef touch;
    auto found = m_Touches.find(key);
    if (phase == HostTouch::kBegan)
    {
        // A second down without an up: the first one ended unseen.
        if (found != m_Touches.end())
        {
            HostTouchBatch ignored;
            Touch(key, HostTouch::kCanceled, location, timestamp, ignored);
        }
        touch = std::make_shared<HostTouch>(m_View, location, timestamp);
        m_Touches[key] = touch;
        m_Order.push_back(touch);
    }
    else
    {
        if (found == m_Touches.end())
            return false;
        touch = found->second;
        touch->Update(phase, location, timestamp);
    }
    batch.touches.assign(1, touch);
    batch.allTouches = m_Order;
    if (phase == HostTouch::kEnded || phase == HostTouch::kCanceled)
    {
        m_Touches.erase(key);
        m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), touch), m_Order.end());
    }
    return true;
}

bool SdlInputEvents::Keyboard(const SDL_Event& event)
{
    HostKeyboard& keyboard = GetHostKeyboard();
    if (keyboard.GetFirstResponder() == nullptr)
        return false;
    if (event.type == SDL_TEXTINPUT)
    {
        keyboard.InsertText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN)
        return false;
    switch (event.key.keysym.sym)
    {
    case SDLK_BACKSPACE:
        keyboard.DeleteBackward();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        keyboard.PressReturn();
        return true;
    default:
        return false;
    }
}

bool SdlInputEvents::Translate(const SDL_Event& event, HostTouchBatch& batch)
{
    const double timestamp = event.common.timestamp / 1000.0;
    const HostRect frame = m_View ? m_View->GetFrame() : HostRect();
    switch (event.type)
    {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions are fractions of the window.
        HostPoint location;
        location.x = event.tfinger.x * frame.width;
        location.y = event.tfinger.y * frame.height;
        const int phase = event.type == SDL_FINGERDOWN     ? HostTouch::kBegan
                          : event.type == SDL_FINGERMOTION ? HostTouch::kMoved
                                                            : HostTouch::kEnded;
        return Touch(int64_t(event.tfinger.fingerId), phase, location, timestamp, batch);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    {
        // Touch screens also send mouse events for their fingers; those come as fingers already.
        if ((event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID)
            return false;
        HostPoint location;
        if (event.type == SDL_MOUSEMOTION)
        {
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0)
                return false;
            location.x = float(event.motion.x);
            location.y = float(event.motion.y);
            return Touch(kMouseTouchKey, HostTouch::kMoved, location, timestamp, batch);
        }
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        location.x = float(event.button.x);
        location.y = float(event.button.y);
        const int phase = event.type == SDL_MOUSEBUTTONDOWN ? HostTouch::kBegan : HostTouch::kEnded;
        return Touch(kMouseTouchKey, phase, location, timestamp, batch);
    }
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
        return Keyboard(event);
    default:
        return false;
    }
}

bool SdlInputEvents::CancelAll(double timestamp, HostTouchBatch& batch)
{
    if (m_Order.empty())
        return false;
    batch.touches = m_Order;
    batch.allTouches = m_Order;
    for (const HostTouchRef& touch : m_Order)
        touch->Update(HostTouch::kCanceled, touch->GetWindowLocation(), timestamp);
    m_Touches.clear();
    m_Order.clear();
    return true;
}
