#pragma once
// The API's classes for web requests and forms, the on-screen keyboard and mouse events to
// scripts.
namespace OrvexEngine
{
void DefineWebKeyboardAndMouseClasses();
}
