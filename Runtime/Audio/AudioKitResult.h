#pragma once
// Reporting of failed audio-kit calls in the engine's one form:
// "<source path>(<line>) : Error executing <call text> (<kit description>)".
#include "Platform/AudioKit/AudioKitTypes.h"

// Logs the failure as an error (nothing for success) and hands the result back.
AudioKit::Result ReportKitResult(AudioKit::Result result, const char* sourcePath, int line, const char* callText);

#define AUDIO_KIT_CHECK(SOURCE, CALL) ReportKitResult((CALL), SOURCE, __LINE__, #CALL)
