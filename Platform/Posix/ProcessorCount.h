#pragma once
// Number of processors this process may run on (its affinity), queried once and cached.
int GetProcessorCount();
