#pragma once
// The application shell's registration call, after the player module's: the platform's
// web download as the one WWW::Create makes. The process entry calls it at start-up;
// calling it again changes nothing.

void RegisterShellLibrary();
