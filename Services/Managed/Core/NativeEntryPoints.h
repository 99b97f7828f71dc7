#pragma once
// The native half's C entry points the managed half calls: the message channel, the
// configuration dictionary and the device services, declared once on the native side.
// Strings go as UTF-8 for the call; string results are C-heap blocks this side copies and frees.
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/NativeMessageChannelEntryPoints.h"
