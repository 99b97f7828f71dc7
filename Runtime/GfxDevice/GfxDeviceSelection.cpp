#include "Runtime/GfxDevice/GfxDeviceSelection.h"

namespace
{
GfxDeviceSelection gSelection;
ClientGfxDeviceFactory* gClientFactory = nullptr;
} // namespace

GfxDeviceSelection& GetGfxDeviceSelection()
{
    return gSelection;
}

void SetClientGfxDeviceFactory(ClientGfxDeviceFactory* factory)
{
    gClientFactory = factory;
}

ClientGfxDeviceFactory* GetClientGfxDeviceFactory()
{
    return gClientFactory;
}
