#pragma once
// The system keyboard of a windowed run: SDL2's text input, started while a text view
// holds the focus, with the candidate window placed over the keyboard's area.
#include "Platform/Host/HostKeyboard.h"

class SdlKeyboardBackend : public HostKeyboardBackend
{
public:
    void StartTextInput(const HostRect& inputRect) override;
    void StopTextInput() override;
};
