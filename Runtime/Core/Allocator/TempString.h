#pragma once
// A string whose storage comes from the calling thread's temporary stack (label TempAlloc):
// cheap for short-lived text, and to be released on the thread that made it.
#include <string>
#include "Runtime/Core/Allocator/STLAllocator.h"

typedef std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemTempAlloc>> TempString;
