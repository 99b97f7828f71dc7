#pragma once
// Allocations of the LZMA decoder. The 8 MiB dictionary that containers use comes from one
// buffer kept for the whole run, lent to one decoder at a time; everything else is an
// ordinary allocation under label File. Both answer null when memory is short.
#include <cstddef>

constexpr size_t kSharedLzmaDictionarySize = 8u * 1024u * 1024u;

void* LzmaAllocate(size_t size);
void LzmaFree(void* address);
// True while a decoder holds the shared dictionary (tests).
bool IsSharedLzmaDictionaryInUse();
