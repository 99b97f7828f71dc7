#pragma once
// The read pass in the running platform's byte order.
#include "Runtime/Serialize/StreamReadTransferBase.h"

class StreamReadTransfer : public StreamReadTransferBase<StreamReadTransfer, false>
{
public:
    using StreamReadTransferBase::StreamReadTransferBase;
};
