#include "Platform/Host/HostAnimations.h"

namespace
{
bool gEnabled = true;
int gDepth = 0;
} // namespace

void SetViewAnimationsEnabled(bool enabled)
{
    gEnabled = enabled;
}

bool AreViewAnimationsEnabled()
{
    return gEnabled;
}

void BeginAnimationTransaction()
{
    ++gDepth;
}

void CommitAnimationTransaction()
{
    if (gDepth > 0)
        --gDepth;
}

int GetAnimationTransactionDepth()
{
    return gDepth;
}

void ResetHostAnimations()
{
    gEnabled = true;
    gDepth = 0;
}
