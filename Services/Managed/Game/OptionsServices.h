#pragma once
// The device's answers the options' switches ask of the services: whether it can vibrate.
namespace Game
{
class OptionsServicesLink;

OptionsServicesLink& OptionsServices();
} // namespace Game
