#pragma once
// The connectors of more-games modules: the native one, and the dummy that answers every
// display with the play button at once (a drain later), as if the player had pressed it.
#include <cstdint>
#include "Services/Managed/Core/AbstractBackendConnector.h"

namespace kvinternal
{
class MoreGamesConnector : public AbstractBackendConnector
{
public:
    MoreGamesConnector(const std::string& moduleIdentifier, const std::string& moduleType,
                       const std::string& moduleClass)
        : AbstractBackendConnector(moduleIdentifier, moduleType, moduleClass)
    {
    }
    virtual void DisplayMoreGames() = 0;
};

class MoreGamesConnectorObjC : public MoreGamesConnector
{
public:
    MoreGamesConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                           const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void DisplayMoreGames() override;

    static int32_t sConnectorCount;
};

class MoreGamesBackendDummy : public MoreGamesConnector
{
public:
    explicit MoreGamesBackendDummy(const std::string& moduleIdentifier)
        : MoreGamesConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    void DisplayMoreGames() override;
};
} // namespace kvinternal
