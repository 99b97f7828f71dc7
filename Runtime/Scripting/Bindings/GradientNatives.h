#pragma once
// The natives of OrvexEngine.Gradient: the engine gradient a script's Gradient owns.
void RegisterGradientNatives();
