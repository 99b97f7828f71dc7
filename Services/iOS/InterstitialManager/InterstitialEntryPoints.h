#pragma once
// The native interstitial manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
void InterstitialManager_configure(int32_t callbackObject);
bool InterstitialManager_createModule(const char* moduleId, const char* moduleType);
void InterstitialManager_initModule(const char* moduleId);
void InterstitialManager_disposeModule(const char* moduleId);
void InterstitialManager_requestInterstitial(const char* moduleId);
bool InterstitialManager_isInterstitialReady(const char* moduleId);
void InterstitialManager_showInterstitial(const char* moduleId);
}
