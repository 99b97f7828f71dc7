#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <cstring>
#include <memory>
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostTextInputView.h"
#include "Platform/Host/SdlInputEvents.h"

namespace
{
SDL_Event Finger(uint32_t type, SDL_FingerID finger, float x, float y, uint32_t milliseconds)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.tfinger.timestamp = milliseconds;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Button(uint32_t type, int x, int y, uint32_t which = 0, uint8_t button = SDL_BUTTON_LEFT)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class SdlInputEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        view = std::make_shared<HostView>(frame);
        events.reset(new SdlInputEvents(view));
    }
    void TearDown() override { GetHostKeyboard().Reset(); }

    HostViewRef view;
    std::unique_ptr<SdlInputEvents> events;
};
} // namespace

TEST_F(SdlInputEventsTest, FingersBecomeTouchesOfTheView)
{
    HostTouchBatch batch;
    ASSERT_TRUE(events->Translate(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f, 1000), batch));
    ASSERT_EQ(1u, batch.touches.size());
    HostTouchRef first = batch.touches[0];
    EXPECT_EQ(view, first->GetView());
    EXPECT_EQ(HostTouch::kBegan, first->GetPhase());
    EXPECT_FLOAT_EQ(160.0f, first->LocationInView(view.get()).x);
    EXPECT_FLOAT_EQ(120.0f, first->LocationInView(view.get()).y);
    EXPECT_DOUBLE_EQ(1.0, first->GetTimestamp());

    ASSERT_TRUE(events->Translate(Finger(SDL_FINGERDOWN, 12, 0.0f, 0.0f, 1010), batch));
    EXPECT_EQ(2u, batch.allTouches.size());
    ASSERT_TRUE(events->Translate(Finger(SDL_FINGERMOTION, 11, 0.75f, 0.25f, 1020), batch));
    EXPECT_EQ(first, batch.touches[0]);
    EXPECT_EQ(HostTouch::kMoved, first->GetPhase());
    EXPECT_FLOAT_EQ(160.0f, first->PreviousLocationInView(view.get()).x);
    EXPECT_FLOAT_EQ(240.0f, first->LocationInView(view.get()).x);

    // Lifted: still among all touches of its own event, gone from the next.
    ASSERT_TRUE(events->Translate(Finger(SDL_FINGERUP, 11, 0.75f, 0.25f, 1030), batch));
    EXPECT_EQ(HostTouch::kEnded, first->GetPhase());
    EXPECT_EQ(2u, batch.allTouches.size());
    ASSERT_TRUE(events->Translate(Finger(SDL_FINGERMOTION, 12, 0.1f, 0.1f, 1040), batch));
    EXPECT_EQ(1u, batch.allTouches.size());
    // A finger never seen going down is not invented.
    EXPECT_FALSE(events->Translate(Finger(SDL_FINGERUP, 99, 0.1f, 0.1f, 1050), batch));

    ASSERT_TRUE(events->CancelAll(2.0, batch));
    ASSERT_EQ(1u, batch.touches.size());
    EXPECT_EQ(HostTouch::kCanceled, batch.touches[0]->GetPhase());
    EXPECT_FALSE(events->CancelAll(2.0, batch));
}

TEST_F(SdlInputEventsTest, LeftMouseButtonIsOneTouch)
{
    HostTouchBatch batch;
    EXPECT_FALSE(events->Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT), batch));
    // Mouse events that SDL makes from fingers are already fingers.
    EXPECT_FALSE(events->Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), batch));
    ASSERT_TRUE(events->Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 20), batch));
    HostTouchRef touch = batch.touches[0];
    SDL_Event motion;
    SDL_zero(motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    EXPECT_FALSE(events->Translate(motion, batch));
    motion.motion.state = SDL_BUTTON_LMASK;
    ASSERT_TRUE(events->Translate(motion, batch));
    EXPECT_FLOAT_EQ(30.0f, touch->LocationInView(view.get()).x);
    ASSERT_TRUE(events->Translate(Button(SDL_MOUSEBUTTONUP, 30, 40), batch));
    EXPECT_EQ(HostTouch::kEnded, touch->GetPhase());
}

TEST_F(SdlInputEventsTest, TypingGoesToTheFocusedField)
{
    HostRect frame;
    HostTextInputView field(frame, false);
    bool returned = false;
    field.onShouldReturn = [&returned]() { return returned = true; };
    SDL_Event text;
    SDL_zero(text);
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "h\xC3\xA9");
    HostTouchBatch batch;
    EXPECT_FALSE(events->Translate(text, batch));
    GetHostKeyboard().BecomeFirstResponder(&field);
    EXPECT_TRUE(events->Translate(text, batch));
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(events->Translate(key, batch));
    // Back over the whole two-byte character.
    EXPECT_EQ("h", field.GetText());
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(events->Translate(key, batch));
    EXPECT_TRUE(returned);
    GetHostKeyboard().ResignFirstResponder(&field);
}
