#pragma once
// The API's classes for input, time, preferences, the application, logging, the screen
// and the device.
namespace OrvexEngine
{
void DefinePlatformClasses();
}
