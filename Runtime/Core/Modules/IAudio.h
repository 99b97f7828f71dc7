#pragma once
// The audio module's services to start-up, the frame loop and the script host.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IAudio
{
public:
    virtual ~IAudio() = 0;
};

inline IAudio::~IAudio() {}
