#pragma once
// The message channel's C entry point: the managed half registers its receiver through it.
#include <cstdint>

extern "C" {
typedef void (*NativeMessageReceived)(int32_t callbackObject, int32_t callbackMethod, const char* cModuleIdentifier,
                                      int32_t cModuleIdentifierSize, const char* cMessageArguments,
                                      int32_t cArgumentSize, int32_t cArgumentCount, const uint8_t* cBinaryData,
                                      int32_t cBinaryDataSize);

// Stores the callback and allocates a buffer of bufferSize bytes (a former buffer is freed);
// answers the buffer.
char* nativeMessageHandler_RegisterCallbackObject(NativeMessageReceived messageDelegate, int32_t bufferSize);
}
