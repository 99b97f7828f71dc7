#include "Runtime/Serialize/LoadProgress.h"
#include <algorithm>

void LoadProgress::Advance()
{
    done = std::min(done + 1.0f, total);
    if (progress == nullptr)
        return;
    // Nothing to count is as good as everything done.
    progress->store(total == 0.0f ? 1.0f : done * weight / total);
}
