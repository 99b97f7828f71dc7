#include "Classes/ServiceShutdown.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"

void StopServiceAnswers()
{
    LocalGameService& service = GetLocalGameService();
    service.Stop();
    DrainHostMainQueue();
    service.SetHandlerDispatcher(nullptr);
}
