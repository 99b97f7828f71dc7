#pragma once
// The native behind typeof in script code: a class's System.Type object.
void RegisterSystemTypeNatives();
