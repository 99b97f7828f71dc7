#pragma once
// The local game service: one local player, the achievement catalogue, the player's
// achievements and the best score of each player in each leaderboard category, kept in a
// file (GameServiceFile.h) replaced whole on every change. Requests answer through their
// completion handler on the service's own thread, in the order they were made; every
// request but sign-in needs a signed-in player.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Platform/GameService/GameServiceRecords.h"

class LocalGameService
{
public:
    // Error texts are empty on success.
    typedef std::function<void(const std::string& error)> DoneHandler;
    typedef std::function<void(const std::vector<std::string>& playerIDs, const std::string& error)> IdentifiersHandler;
    typedef std::function<void(const std::vector<GameServicePlayer>& players, const std::string& error)> PlayersHandler;
    typedef std::function<void(const GameServiceImage* image, const std::string& error)> ImageHandler;
    typedef std::function<void(const std::vector<GameServiceAchievementDescription>& descriptions,
                               const std::string& error)>
        DescriptionsHandler;
    typedef std::function<void(const std::vector<GameServiceAchievement>& achievements, const std::string& error)>
        AchievementsHandler;
    typedef std::function<void(const GameServiceLeaderboardResult& result, const std::string& error)> ScoresHandler;

    LocalGameService();
    ~LocalGameService();
    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;

    // Where completion handlers run: on the service's request thread, unless a dispatcher is
    // set, which is given each handler call to run (the player hands them to its main queue,
    // so the engine objects they make are made on the main thread). Empty: the request thread.
    typedef std::function<void(std::function<void()> call)> HandlerDispatcher;
    void SetHandlerDispatcher(HandlerDispatcher dispatcher);

    // Whether the service exists on this device; false stands for a device without it.
    void SetAvailable(bool available);
    bool IsAvailable() const;
    // The alias a new local player gets (default "Player").
    void SetNewPlayerAlias(const std::string& alias);

    // Backs the service by the file and reads it; the player is signed out. A missing file
    // is an empty service; a file that cannot be read as one is kept beside it as
    // "<file>.damaged" (".damaged.1", ... after earlier ones) and the service starts empty (false, with the reason).
    bool Open(const std::string& filePath, std::string* error);
    // Signed out, nothing held, no file (the state at process start: taking requests again
    // after Stop).
    void Close();
    // The end of the run, before what the handlers use is torn down: requests made from now on
    // are dropped unanswered; those already made still do their work (a reported score is
    // kept), but their answers and those of waiting sign-ins are dropped. Returns once the
    // request thread has ended, so no handler runs after it but the calls the dispatcher was
    // given before. On the request thread itself it cannot wait: answers are dropped all the same.
    void Stop();
    bool IsStopped() const;
    std::string GetFilePath() const;

    // The local player's record; answers are empty while nobody is signed in.
    bool IsAuthenticated() const;
    std::string GetAlias() const;
    std::string GetPlayerID() const;
    bool IsUnderage() const;

    // Signs the local player in, making one on first use. A sign-in-asking service (test
    // control below) first shows its sign-in screen and answers once the player has answered it.
    void Authenticate(DoneHandler handler);
    void LoadFriends(IdentifiersHandler handler);
    void LoadPlayers(const std::vector<std::string>& playerIDs, PlayersHandler handler);
    // The player's photo as a test set it; without one, no image and an error.
    void LoadPlayerPhoto(const std::string& playerID, ImageHandler handler);
    // The service keeps no achievement images: no image and an error.
    void LoadAchievementImage(const std::string& identifier, ImageHandler handler);

    void LoadAchievementDescriptions(DescriptionsHandler handler);
    void LoadAchievements(AchievementsHandler handler);
    // Stores the achievement's progress (clamped to 0..100) with the time of the report.
    void ReportAchievement(const GameServiceAchievement& achievement, DoneHandler handler);
    void ResetAchievements(DoneHandler handler);
    // Keeps the player's best score of the category.
    void ReportScore(const std::string& category, int64_t value, DoneHandler handler);
    void LoadScores(const GameServiceLeaderboardQuery& query, ScoresHandler handler);

    // The catalogue the service offers (written to its file).
    void SetAchievementDescriptions(const std::vector<GameServiceAchievementDescription>& descriptions);

    // The service's own screens (leaderboards, achievements): one at a time; the handler
    // runs when it closes. False, with nothing shown, while another is open or nobody is
    // signed in.
    bool ShowScreen(const std::string& screen, std::function<void()> closed);
    // The open screen's name ("" when none; kSignInScreen while the service asks the player to
    // sign in); closing runs its handler on the calling thread, and closing the sign-in screen
    // is the player's no.
    std::string GetShownScreen() const;
    void CloseScreen();
    static constexpr const char* kSignInScreen = "signin";

    // Test controls. Another player the service knows (for names and leaderboards).
    void AddPlayer(const GameServicePlayer& player);
    // A score of any player, kept as given (written to the file).
    void PutScore(const GameServiceScore& score);
    // While not empty, sign-in fails with this text.
    void SetAuthenticationError(const std::string& error);
    // A player's photo: PNG bytes and the size in points; an empty PNG takes it away.
    void SetPlayerPhoto(const std::string& playerID, const GameServiceImage& photo);
    // While set, signing in a player who is not signed in shows the sign-in screen and waits.
    void SetSignInAsks(bool asks);
    // The player's answer on the sign-in screen: every waiting sign-in answers, signed in or
    // with kSignInRefused. False, changing nothing, when the screen is not shown.
    bool AnswerSignIn(bool signIn);
    static constexpr const char* kSignInRefused = "The player did not sign in";
    // The next request of that name ("ReportScore", "LoadScores", "ReportAchievement",
    // "LoadAchievements", "LoadPlayers") fails once with the text, changing nothing.
    void InjectError(const std::string& request, const std::string& error);

    // Blocks until every request made so far has answered.
    void WaitUntilIdle();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// The process's service; its file is "GameService/LocalGameService.txt" of the
// application's documents folder once the shell opens it.
LocalGameService& GetLocalGameService();
std::string GetLocalGameServiceFilePath(const char* documentsFolder);
// Opens the process's service on its file in the application's documents folder; false
// with the reason when the folder is unknown or the file could not be read.
bool OpenLocalGameServiceInDocuments(std::string* error);
