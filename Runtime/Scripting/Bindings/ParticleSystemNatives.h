#pragma once
// The natives of OrvexEngine.ParticleSystem.
void RegisterParticleSystemNatives();
