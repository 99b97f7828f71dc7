#pragma once
// Bytes a read pass has left, for stored sizes that are only reserve hints: a hint never asks
// for more than the data could describe. Passes that cannot tell (the layout-tolerant one,
// writers) answer 0, so nothing is reserved.
#include <cstddef>

template <class TransferFunction> size_t TransferRemainingBytes(TransferFunction& transfer)
{
    if constexpr (requires { transfer.GetRemaining(); })
        return transfer.GetRemaining();
    else
        return 0;
}
