#pragma once
// The tuning values of the 2D solver as the settings last applied them, in the units the
// engine passes use (radians, per second). Box2D keeps its own tuning as compile-time
// constants, so the engine reaches these values through passes of its own around
// b2World::Step: restitution thresholds, speed clamps and the sleep pass.
struct Physics2DTuning
{
    float velocityThreshold = 1.0f;
    float maxTranslationSpeed = 100.0f;
    float maxTranslationSpeedSquared = 10000.0f;
    float maxRotationSpeed = 6.2831855f;
    float maxRotationSpeedSquared = 39.478420f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.034906585f;
    // Box2D's own sleeping matches its built-in values; any other value needs the engine's pass.
    bool engineSleepPass = false;
};

// The one process-wide record; starts at the defaults.
Physics2DTuning& GetPhysics2DTuning();
