#include "Platform/GameService/LocalGameService.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <uuid/uuid.h>
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/Posix/AppFolders.h"
#include "Platform/Posix/DurableFile.h"

namespace
{
const char kNotSignedIn[] = "The local player is not signed in";
const char kUnavailable[] = "The game service is not available";

double Now()
{
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

std::string NewPlayerID()
{
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string("L:") + text;
}
} // namespace

struct LocalGameService::Impl
{
    mutable std::mutex mutex;
    GameServiceData data;
    std::string filePath;
    std::string newPlayerAlias = "Player";
    bool available = true;
    bool authenticated = false;
    // Set when the file could not be read: writing would replace what was not seen.
    bool mustNotOverwrite = false;
    std::vector<GameServicePlayer> otherPlayers;
    std::string shownScreen;
    std::function<void()> screenClosed;
    std::string authenticationError;
    std::map<std::string, std::string> injectedErrors;
    std::map<std::string, GameServiceImage> photos;
    bool signInAsks = false;
    // Sign-ins waiting for the player's answer on the sign-in screen.
    std::vector<DoneHandler> waitingSignIns;

    // Where handlers run; empty on the request thread.
    std::mutex dispatcherMutex;
    HandlerDispatcher dispatcher;

    // Set by Stop and at destruction: answers go nowhere.
    bool answersDropped = false;

    void Deliver(std::function<void()> call)
    {
        HandlerDispatcher through;
        {
            std::lock_guard<std::mutex> lock(dispatcherMutex);
            if (answersDropped)
                return;
            through = dispatcher;
        }
        if (through)
            through(std::move(call));
        else
            call();
    }

    void DropAnswers(bool dropped)
    {
        std::lock_guard<std::mutex> lock(dispatcherMutex);
        answersDropped = dropped;
    }

    // The request thread and its queue.
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;
    bool running = false;
    bool stopping = false;
    // After Stop: requests are not taken.
    bool stopped = false;
    bool workerRunning = false;
    std::thread worker;

    ~Impl()
    {
        // Process exit: handlers would run into what static destruction already tore down.
        DropAnswers(true);
        EndWorker();
    }

    // The queued requests are worked through first; then the thread ends.
    void EndWorker()
    {
        std::thread ending;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            stopping = true;
            if (worker.joinable() && worker.get_id() == std::this_thread::get_id())
                return;
            ending = std::move(worker);
        }
        queueChanged.notify_all();
        if (ending.joinable())
            ending.join();
    }

    void Stop()
    {
        // Answers first: once it reads as stopped, none goes out.
        DropAnswers(true);
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            stopped = true;
        }
        EndWorker();
    }

    void Restart()
    {
        DropAnswers(false);
        std::lock_guard<std::mutex> lock(queueMutex);
        stopped = false;
        stopping = false;
    }

    void Post(std::function<void()> task)
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (stopped)
            return;
        queue.push_back(std::move(task));
        if (!workerRunning)
        {
            // A thread that ended inside one of its own handlers' Stop is done by now.
            if (worker.joinable())
                worker.join();
            worker = std::thread([this] { Run(); });
            workerRunning = true;
        }
        queueChanged.notify_all();
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(queueMutex);
        for (;;)
        {
            queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
            {
                workerRunning = false;
                return;
            }
            std::function<void()> task = std::move(queue.front());
            queue.pop_front();
            running = true;
            lock.unlock();
            task();
            lock.lock();
            running = false;
            queueChanged.notify_all();
        }
    }

    void WaitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(queueMutex);
        queueChanged.wait(lock, [this] { return queue.empty() && !running; });
    }

    // With the mutex held. Empty on success.
    std::string Save()
    {
        if (filePath.empty())
            return std::string();
        if (mustNotOverwrite)
            return "The game service file '" + filePath + "' could not be read and is not overwritten";
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(filePath).parent_path(), ignored);
        const std::string content = SerializeGameServiceData(data);
        int error = 0;
        if (!WriteFileDurably(filePath, content.data(), content.size(), 0600, &error))
            return "Could not write the game service file '" + filePath + "': " + std::strerror(error);
        return std::string();
    }

    // With the mutex held: why a request of the signed-in player cannot run.
    std::string SignedInProblem() const
    {
        if (!available)
            return kUnavailable;
        if (!authenticated)
            return kNotSignedIn;
        return std::string();
    }

    // With the mutex held: the injected failure of the request, taken.
    std::string TakeInjected(const char* request)
    {
        auto found = injectedErrors.find(request);
        if (found == injectedErrors.end())
            return std::string();
        std::string error = found->second;
        injectedErrors.erase(found);
        return error;
    }

    // A request of the signed-in player: work runs on the request thread with the mutex held
    // and answers an error text (empty on success); the handler then gets the result.
    template <class Result, class Work, class Handler> void PostSignedIn(Work work, Handler handler)
    {
        Post([this, work, handler] {
            Result result{};
            std::string error;
            {
                std::lock_guard<std::mutex> lock(mutex);
                error = SignedInProblem();
                if (error.empty())
                    error = work(result);
            }
            if (handler)
                Deliver([handler, result, error] { handler(result, error); });
        });
    }

    template <class Work> void PostSignedIn(Work work, DoneHandler handler)
    {
        std::function<void(bool, const std::string&)> done;
        if (handler)
            done = [handler](bool, const std::string& error) { handler(error); };
        PostSignedIn<bool>([work](bool&) { return work(); }, done);
    }

    // With the mutex held: the local player signed in, made on first use. Empty on success.
    std::string SignIn()
    {
        std::string error;
        if (!data.hasLocalPlayer)
        {
            data.hasLocalPlayer = true;
            data.localPlayer.alias = newPlayerAlias;
            data.localPlayer.playerID = NewPlayerID();
            error = Save();
        }
        authenticated = error.empty();
        return error;
    }

    const GameServiceAchievementDescription* FindDescription(const std::string& identifier) const
    {
        for (const GameServiceAchievementDescription& description : data.descriptions)
            if (description.identifier == identifier)
                return &description;
        return nullptr;
    }
};

LocalGameService::LocalGameService() : m_Impl(new Impl) {}

LocalGameService::~LocalGameService() = default;

void LocalGameService::SetHandlerDispatcher(HandlerDispatcher dispatcher)
{
    std::lock_guard<std::mutex> lock(m_Impl->dispatcherMutex);
    m_Impl->dispatcher = std::move(dispatcher);
}

void LocalGameService::Stop()
{
    m_Impl->Stop();
}

bool LocalGameService::IsStopped() const
{
    std::lock_guard<std::mutex> lock(m_Impl->queueMutex);
    return m_Impl->stopped;
}

void LocalGameService::SetAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->available = available;
    if (!available)
        m_Impl->authenticated = false;
}

bool LocalGameService::IsAvailable() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->available;
}

void LocalGameService::SetNewPlayerAlias(const std::string& alias)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->newPlayerAlias = alias;
}

bool LocalGameService::Open(const std::string& filePath, std::string* error)
{
    WaitUntilIdle();
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->filePath = filePath;
    m_Impl->authenticated = false;
    m_Impl->data = GameServiceData();
    m_Impl->mustNotOverwrite = false;
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
    {
        if (errno == ENOENT || !std::filesystem::exists(filePath))
            return true;
        m_Impl->mustNotOverwrite = true;
        if (error != nullptr)
            *error = "Could not read the game service file '" + filePath + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string problem = ParseGameServiceData(content.str(), &m_Impl->data);
    if (problem.empty())
        return true;
    // Nothing of a bad file is lost: it stays beside the new one.
    // Earlier damaged copies stay too: each gets a name of its own.
    std::string aside;
    const bool moved = MoveAsideAsDamaged(filePath, &aside);
    m_Impl->mustNotOverwrite = !moved;
    if (error != nullptr)
        *error = "The game service file '" + filePath + "' is corrupt (" + problem + ")" +
                 (moved ? "; it was kept as '" + aside + "'" : std::string("; it could not be moved aside")) +
                 " and the service starts empty";
    return false;
}

void LocalGameService::Close()
{
    WaitUntilIdle();
    m_Impl->Restart();
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->filePath.clear();
    m_Impl->mustNotOverwrite = false;
    m_Impl->data = GameServiceData();
    m_Impl->authenticated = false;
    m_Impl->available = true;
    m_Impl->newPlayerAlias = "Player";
    m_Impl->otherPlayers.clear();
    m_Impl->shownScreen.clear();
    m_Impl->screenClosed = nullptr;
    m_Impl->authenticationError.clear();
    m_Impl->injectedErrors.clear();
    m_Impl->photos.clear();
    m_Impl->signInAsks = false;
    // As at process start: nobody waits for an answer.
    m_Impl->waitingSignIns.clear();
}

std::string LocalGameService::GetFilePath() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->filePath;
}

bool LocalGameService::IsAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->available && m_Impl->authenticated;
}

std::string LocalGameService::GetAlias() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->authenticated ? m_Impl->data.localPlayer.alias : std::string();
}

std::string LocalGameService::GetPlayerID() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->authenticated ? m_Impl->data.localPlayer.playerID : std::string();
}

bool LocalGameService::IsUnderage() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->authenticated && m_Impl->data.localPlayer.isUnderage;
}

void LocalGameService::Authenticate(DoneHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->Post([impl, handler] {
        std::string error;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            if (!impl->available)
            {
                error = kUnavailable;
            }
            else if (!impl->authenticationError.empty())
            {
                error = impl->authenticationError;
                impl->authenticated = false;
            }
            else if (impl->signInAsks && !impl->authenticated)
            {
                // Answered when the player answers the screen.
                impl->waitingSignIns.push_back(handler);
                if (impl->shownScreen.empty())
                    impl->shownScreen = kSignInScreen;
                return;
            }
            else
            {
                error = impl->SignIn();
            }
        }
        if (handler)
            impl->Deliver([handler, error] { handler(error); });
    });
}

void LocalGameService::LoadFriends(IdentifiersHandler handler)
{
    // The local player has no friends on this service.
    m_Impl->PostSignedIn<std::vector<std::string>>([](std::vector<std::string>&) { return std::string(); },
                                                    handler);
}

void LocalGameService::LoadPlayers(const std::vector<std::string>& playerIDs, PlayersHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn<std::vector<GameServicePlayer>>(
        [impl, playerIDs](std::vector<GameServicePlayer>& players) {
            const std::string injected = impl->TakeInjected("LoadPlayers");
            if (!injected.empty())
                return injected;
            for (const std::string& id : playerIDs)
            {
                if (id == impl->data.localPlayer.playerID)
                    players.push_back(impl->data.localPlayer);
                for (const GameServicePlayer& other : impl->otherPlayers)
                    if (other.playerID == id)
                        players.push_back(other);
            }
            return players.empty() ? std::string("None of the players is known") : std::string();
        },
        handler);
}

void LocalGameService::LoadPlayerPhoto(const std::string& playerID, ImageHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->Post([impl, playerID, handler] {
        std::optional<GameServiceImage> photo;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            auto found = impl->photos.find(playerID);
            if (impl->available && found != impl->photos.end())
                photo = found->second;
        }
        if (!handler)
            return;
        if (photo)
            impl->Deliver([handler, photo] { handler(&*photo, std::string()); });
        else
            impl->Deliver([handler] { handler(nullptr, "The player has no photo"); });
    });
}

void LocalGameService::LoadAchievementImage(const std::string&, ImageHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->Post([impl, handler] {
        if (handler)
            impl->Deliver([handler] { handler(nullptr, "The achievement has no image"); });
    });
}

void LocalGameService::LoadAchievementDescriptions(DescriptionsHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn<std::vector<GameServiceAchievementDescription>>(
        [impl](std::vector<GameServiceAchievementDescription>& descriptions) {
            descriptions = impl->data.descriptions;
            return std::string();
        },
        handler);
}

void LocalGameService::LoadAchievements(AchievementsHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn<std::vector<GameServiceAchievement>>(
        [impl](std::vector<GameServiceAchievement>& achievements) {
            const std::string injected = impl->TakeInjected("LoadAchievements");
            if (!injected.empty())
                return injected;
            achievements = impl->data.achievements;
            for (GameServiceAchievement& achievement : achievements)
            {
                const GameServiceAchievementDescription* description = impl->FindDescription(achievement.identifier);
                achievement.hidden = description != nullptr && description->hidden;
            }
            return std::string();
        },
        handler);
}

void LocalGameService::ReportAchievement(const GameServiceAchievement& reported, DoneHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn(
        [impl, reported] {
            const std::string injected = impl->TakeInjected("ReportAchievement");
            if (!injected.empty())
                return injected;
            if (reported.identifier.empty())
                return std::string("An achievement needs an identifier");
            std::vector<GameServiceAchievement>& achievements = impl->data.achievements;
            auto found = std::find_if(achievements.begin(), achievements.end(),
                                      [&](const GameServiceAchievement& a) { return a.identifier == reported.identifier; });
            if (found == achievements.end())
                found = achievements.insert(achievements.end(), GameServiceAchievement());
            found->identifier = reported.identifier;
            const double percent = reported.percentComplete;
            found->percentComplete = percent >= 0.0 ? std::min(percent, 100.0) : 0.0;
            found->lastReportedDate = Now();
            return impl->Save();
        },
        handler);
}

void LocalGameService::ResetAchievements(DoneHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn(
        [impl] {
            impl->data.achievements.clear();
            return impl->Save();
        },
        handler);
}

void LocalGameService::ReportScore(const std::string& category, int64_t value, DoneHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn(
        [impl, category, value] {
            const std::string injected = impl->TakeInjected("ReportScore");
            if (!injected.empty())
                return injected;
            if (category.empty())
                return std::string("A score needs a category");
            const std::string& player = impl->data.localPlayer.playerID;
            std::vector<GameServiceScore>& scores = impl->data.scores;
            auto found = std::find_if(scores.begin(), scores.end(), [&](const GameServiceScore& s) {
                return s.category == category && s.playerID == player;
            });
            // Only a better score is kept.
            if (found != scores.end() && found->value >= value)
                return std::string();
            if (found == scores.end())
                found = scores.insert(scores.end(), GameServiceScore());
            found->category = category;
            found->playerID = player;
            found->value = value;
            found->date = Now();
            return impl->Save();
        },
        handler);
}

void LocalGameService::LoadScores(const GameServiceLeaderboardQuery& query, ScoresHandler handler)
{
    Impl* impl = m_Impl.get();
    impl->PostSignedIn<GameServiceLeaderboardResult>(
        [impl, query](GameServiceLeaderboardResult& result) {
            const std::string injected = impl->TakeInjected("LoadScores");
            if (!injected.empty())
                return injected;
            if (query.category.empty())
                return std::string("A leaderboard needs a category");
            const std::string& local = impl->data.localPlayer.playerID;
            const double now = Now();
            const double oldest = query.timeScope == 0 ? now - 86400.0 : query.timeScope == 1 ? now - 7 * 86400.0 : -1e300;
            std::vector<GameServiceScore> board;
            for (const GameServiceScore& score : impl->data.scores)
            {
                if (score.category != query.category || score.date < oldest)
                    continue;
                if (query.playerScope == 1 && score.playerID != local)
                    continue;
                if (!query.playerIDs.empty() &&
                    std::find(query.playerIDs.begin(), query.playerIDs.end(), score.playerID) == query.playerIDs.end())
                    continue;
                board.push_back(score);
            }
            std::stable_sort(board.begin(), board.end(), [](const GameServiceScore& a, const GameServiceScore& b) {
                return a.value != b.value ? a.value > b.value : a.date < b.date;
            });
            for (size_t i = 0; i < board.size(); ++i)
            {
                board[i].rank = int32_t(i + 1);
                board[i].formattedValue = std::to_string(board[i].value);
                if (board[i].playerID == local)
                {
                    result.hasLocalPlayerScore = true;
                    result.localPlayerScore = board[i];
                }
            }
            const int64_t first = std::max<int64_t>(query.rangeLocation, 1) - 1;
            const int64_t count = std::max<int64_t>(query.rangeLength, 0);
            for (int64_t i = first; i < int64_t(board.size()) && i < first + count; ++i)
                result.scores.push_back(board[size_t(i)]);
            result.maxRange = uint32_t(board.size());
            result.title = query.category;
            return std::string();
        },
        handler);
}

void LocalGameService::SetAchievementDescriptions(const std::vector<GameServiceAchievementDescription>& descriptions)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->data.descriptions = descriptions;
    m_Impl->Save();
}

bool LocalGameService::ShowScreen(const std::string& screen, std::function<void()> closed)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (!m_Impl->shownScreen.empty() || !m_Impl->available || !m_Impl->authenticated || screen.empty())
        return false;
    m_Impl->shownScreen = screen;
    m_Impl->screenClosed = std::move(closed);
    return true;
}

std::string LocalGameService::GetShownScreen() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->shownScreen;
}

void LocalGameService::CloseScreen()
{
    if (GetShownScreen() == kSignInScreen)
    {
        AnswerSignIn(false);
        return;
    }
    std::function<void()> closed;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        m_Impl->shownScreen.clear();
        std::swap(closed, m_Impl->screenClosed);
    }
    if (closed)
        closed();
}

void LocalGameService::SetPlayerPhoto(const std::string& playerID, const GameServiceImage& photo)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    if (photo.png.empty())
        m_Impl->photos.erase(playerID);
    else
        m_Impl->photos[playerID] = photo;
}

void LocalGameService::SetSignInAsks(bool asks)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->signInAsks = asks;
}

bool LocalGameService::AnswerSignIn(bool signIn)
{
    Impl* impl = m_Impl.get();
    std::vector<DoneHandler> waiting;
    std::string error = kSignInRefused;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->shownScreen != kSignInScreen)
            return false;
        impl->shownScreen.clear();
        std::swap(waiting, impl->waitingSignIns);
        if (signIn)
            error = impl->available ? impl->SignIn() : std::string(kUnavailable);
    }
    // After whatever was asked before, as every answer.
    impl->Post([impl, waiting, error] {
        for (const DoneHandler& handler : waiting)
            if (handler)
                impl->Deliver([handler, error] { handler(error); });
    });
    return true;
}

void LocalGameService::AddPlayer(const GameServicePlayer& player)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->otherPlayers.push_back(player);
}

void LocalGameService::PutScore(const GameServiceScore& score)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->data.scores.push_back(score);
    m_Impl->Save();
}

void LocalGameService::SetAuthenticationError(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->authenticationError = error;
}

void LocalGameService::InjectError(const std::string& request, const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->injectedErrors[request] = error;
}

void LocalGameService::WaitUntilIdle()
{
    m_Impl->WaitUntilIdle();
}

LocalGameService& GetLocalGameService()
{
    static LocalGameService service;
    return service;
}

std::string GetLocalGameServiceFilePath(const char* documentsFolder)
{
    std::string path = documentsFolder != nullptr ? documentsFolder : "";
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "GameService/LocalGameService.txt";
}

bool OpenLocalGameServiceInDocuments(std::string* error)
{
    const char* documents = GetDocumentsPath();
    if (documents == nullptr)
    {
        if (error != nullptr)
            *error = "The application has no documents folder for the game service";
        return false;
    }
    return GetLocalGameService().Open(GetLocalGameServiceFilePath(documents), error);
}
