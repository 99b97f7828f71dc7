#pragma once
namespace kvinternal
{
class IManager
{
public:
    virtual void Dispose() = 0;

protected:
    ~IManager() = default;
};
} // namespace kvinternal
