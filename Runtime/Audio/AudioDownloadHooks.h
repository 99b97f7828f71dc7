#pragma once
// The kit's file hooks over a download's bytes: the "file name" is the download itself,
// read under its lock while it may still be arriving.
#include "Platform/AudioKit/AudioKitTypes.h"

AudioKit::Result DownloadSoundOpen(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
AudioKit::Result DownloadSoundClose(void* handle, void* userData);
AudioKit::Result DownloadSoundRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void* userData);
AudioKit::Result DownloadSoundSeek(void* handle, unsigned position, void* userData);
