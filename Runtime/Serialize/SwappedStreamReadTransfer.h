#pragma once
// The read pass over data stored in the other byte order: every value and count is
// reversed; strings and byte blocks keep their bytes.
#include "Runtime/Serialize/StreamReadTransferBase.h"

class SwappedStreamReadTransfer : public StreamReadTransferBase<SwappedStreamReadTransfer, true>
{
public:
    using StreamReadTransferBase::StreamReadTransferBase;
};
