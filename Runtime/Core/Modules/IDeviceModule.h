#pragma once
// The optional device module: the graphics device forwards three reserved integer events to
// it, each to the operation of the same letter. No module of this program registers one.
class IDeviceModule
{
public:
    virtual ~IDeviceModule() = 0;

    virtual void HandleA(int value) = 0;
    virtual void HandleB(int value) = 0;
    virtual void HandleC(int value) = 0;
};

inline IDeviceModule::~IDeviceModule() {}
