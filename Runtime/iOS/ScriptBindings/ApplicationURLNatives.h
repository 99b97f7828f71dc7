#pragma once
// Application.OpenURL's native over the shell's URL opening.
void RegisterApplicationURLNatives();
