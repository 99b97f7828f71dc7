#pragma once
// The game flow's services link over the framework's managers: analytics, banner ads,
// dialogs, the social-gaming module and the start-up of the service controllers.
#include "Game/Flow/FlowNeighbours.h"

namespace Game
{
class ManagedGameServices : public GameServicesLink
{
public:
    void LogEvent(const std::string& name, const Parameters& parameters, const std::string& module) override;
    void LogTimedEvent(const std::string& name, const Parameters& parameters, const std::string& module) override;
    void EndTimedEvent(const std::string& name, const std::string& module) override;
    void InitAds() override;
    void DisposeAds() override;
    void RequestAd() override;
    void SetAdVisibility(bool visible) override;
    bool GetAdVisibility() const override;
    float GetAdHeight() const override;
    void RequestDialog(int32_t kind, const std::string& module) override;
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& id, LeaderboardContext context, LeaderboardTimescope scope) override;
    void RequestScores(const std::string& id, LeaderboardContext context, LeaderboardTimescope scope,
                       bool includePlayer) override;
    void SendScore(const std::string& id, int64_t score, const std::string& module) override;
    std::string LocalPlayerIdentifier() const override;
    // Language tables, the vendor stand-ins' settings, BackendInit, then the remote-content
    // loader and the social-gaming controller of the game controller's object, and the first
    // content download.
    void StartServices(const std::string& languagePath) override;

    // The social-gaming module's numbering of the flow's choices.
    static int32_t ToManagerContext(LeaderboardContext context);
    static int32_t ToManagerTimescope(LeaderboardTimescope scope);

    // The one the game runs with.
    static ManagedGameServices& Shared();
};
} // namespace Game
