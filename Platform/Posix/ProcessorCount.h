#pragma once
// Number of processors of the machine, queried once and cached.
int GetProcessorCount();
