#pragma once
// The natives of OrvexEngine.Animator and OrvexEngine.AnimationCurve.
#include <string>

// The message of a parameter error code for the named parameter; "" for codes without one.
// Scripts never see it: the calls format it and drop it.
std::string FormatAnimatorParameterError(int code, const char* name);
void RegisterAnimatorNatives();
