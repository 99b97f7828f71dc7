#include "Services/Managed/Game/ManagedMoreGames.h"
#include <memory>
#include "Game/Flow/GameController.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"

namespace Game
{
namespace
{
class PlayButtonListener : public kvutil::MoreGamesManagerDelegate
{
public:
    explicit PlayButtonListener(GameController& controller)
        : m_Controller(&controller)
    {
    }
    void OnPlayButtonClicked(const std::string& moduleIdentifier) override
    {
        if (m_Controller)
            m_Controller->OnPlayButtonClicked(ScriptString(moduleIdentifier));
    }

private:
    Ref<GameController> m_Controller;
};
} // namespace

void ManagedMoreGames::AddDelegate(GameController& gameController)
{
    kvutil::MoreGamesManager::Instance()->AddDelegate(std::make_shared<PlayButtonListener>(gameController));
}

void ManagedMoreGames::Init()
{
    kvutil::MoreGamesManager::Instance()->Init();
}

void ManagedMoreGames::DisplayMoreGames(const std::string& moduleIdentifier)
{
    kvutil::MoreGamesManager::Instance()->DisplayMoreGames(moduleIdentifier);
}

ManagedMoreGames& ManagedMoreGames::Shared()
{
    static ManagedMoreGames shared;
    return shared;
}
} // namespace Game
