#pragma once
// The common start of every back-end protocol: set-up and disposal, each sent once on the
// main queue. Construction from a module identifier and settings is the factory's.
#include <string>

class NativeBackend
{
public:
    virtual ~NativeBackend() {}
    virtual void Setup() {}
    virtual void Dispose() {}
};
