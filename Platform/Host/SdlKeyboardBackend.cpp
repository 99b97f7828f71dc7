#include "Platform/Host/SdlKeyboardBackend.h"
#include <SDL2/SDL.h>

void SdlKeyboardBackend::StartTextInput(const HostRect& inputRect)
{
    SDL_Rect rect;
    rect.x = int(inputRect.x);
    rect.y = int(inputRect.y);
    rect.w = int(inputRect.width);
    rect.h = int(inputRect.height);
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlKeyboardBackend::StopTextInput()
{
    SDL_StopTextInput();
}
