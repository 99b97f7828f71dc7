#pragma once
// The core library's registration call: records the callbacks of the object-model classes
// (their transfer functions come with the serialization library, which holds the passes).
// Start-up calls the registration of the top library, which runs those below it first;
// calling it again changes nothing.

void RegisterCoreLibrary();
