#pragma once
// The local game service has answered every request, and every answer that waits for the main
// queue has run there (an answer may ask the service again, so until both are quiet).
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"

inline void SettleGameServiceAnswers()
{
    do
        GetLocalGameService().WaitUntilIdle();
    while (DrainHostMainQueue() != 0);
}
