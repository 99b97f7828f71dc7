#pragma once
// The "info" dialog module type: a managed decorator around the native back end
// "DialogBackendInfo".
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

class DialogBackendInfo
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};
} // namespace kvinternal
