#include "Platform/Host/HostGameController.h"

HostGameController::HostGameController(const std::string& vendorName, bool hasVendorName, bool attachedToDevice,
                                       bool extendedProfile)
    : m_VendorName(vendorName), m_HasVendorName(hasVendorName), m_AttachedToDevice(attachedToDevice),
      m_ExtendedProfile(extendedProfile)
{
}

void HostGameController::PressPause()
{
    if (m_PauseHandler)
        m_PauseHandler(*this);
}
