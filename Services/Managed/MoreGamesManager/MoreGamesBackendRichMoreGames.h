#pragma once
// The "moregames" module type: a native connector to the back end of that name.
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

class MoreGamesBackendRichMoreGames
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};
} // namespace kvinternal
