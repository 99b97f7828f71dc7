#pragma once
// The natives behind typeof in script code: a class's System.Type object, and back.
void RegisterSystemTypeNatives();
