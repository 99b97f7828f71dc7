#pragma once
// The platform's list of connected game controllers, in its order. Each call brings the
// list and every controller's state up to date.
#include <memory>
#include <vector>
#include "Platform/Host/HostGameController.h"

typedef std::shared_ptr<HostGameController> HostGameControllerRef;

class GameControllerSource
{
public:
    virtual ~GameControllerSource() {}
    virtual const std::vector<HostGameControllerRef>& GetControllers() = 0;
};
