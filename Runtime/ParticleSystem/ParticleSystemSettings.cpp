#include "Runtime/ParticleSystem/ParticleSystemSettings.h"
#include <algorithm>

void ParticleMainSettings::CheckConsistency()
{
    // NaN compares false everywhere: it lands on the lower bound.
    lengthInSec = lengthInSec >= 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

void ParticleRunState::AdvanceTime(const ParticleMainSettings& settings, float dt)
{
    time += dt;
    if (settings.looping)
    {
        if (time > settings.lengthInSec)
        {
            time -= settings.lengthInSec;
            ++numLoops;
        }
    }
    else
    {
        time = std::min(settings.lengthInSec, time);
    }
}
