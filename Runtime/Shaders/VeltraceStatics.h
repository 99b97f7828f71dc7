#pragma once
// The shader module's statics: the keyword registry and the shader tag registry.
void InitVeltraceStatics();
void CleanupVeltraceStatics();
