#pragma once
// The "rateme" dialog module type: a managed decorator around the native back end
// "DialogBackendRateMe".
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

class DialogBackendRateMe
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};
} // namespace kvinternal
