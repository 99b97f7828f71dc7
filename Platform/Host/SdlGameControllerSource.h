#pragma once
// Game controllers over SDL2's game-controller API: every device SDL maps to its standard
// layout, opened when it appears and dropped when it goes; the Start button is the pause
// button. Create fails (null) when SDL's game-controller subsystem cannot start.
#include <memory>
#include "Platform/Host/GameControllerSource.h"

class SdlGameControllerSource : public GameControllerSource
{
public:
    static std::unique_ptr<SdlGameControllerSource> Create();
    ~SdlGameControllerSource() override;

    const std::vector<HostGameControllerRef>& GetControllers() override;

private:
    struct Device;
    SdlGameControllerSource();
    void UpdateDevices();

    std::vector<std::unique_ptr<Device>> m_Devices;
    std::vector<HostGameControllerRef> m_Controllers;
};
