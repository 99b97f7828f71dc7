#pragma once
// Told about the producer's blocks: when one starts filling and when one has been written.

struct DataBlock;

namespace OrvexEngine
{
namespace CloudWebService
{
class IDataProducerListener
{
public:
    virtual void OnBlockStarted(DataBlock& block) = 0;
    virtual void OnBlockWritten(DataBlock& block) = 0;
    virtual ~IDataProducerListener() {}
};
} // namespace CloudWebService
} // namespace OrvexEngine
