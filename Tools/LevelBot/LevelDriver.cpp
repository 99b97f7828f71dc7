#include "Tools/LevelBot/LevelDriver.h"
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include "Game/Flow/FlowNeighbours.h"
#include "Platform/Host/Application.h"
#include "Tools/LevelBot/LevelEntry.h"

namespace
{
const char kLoadingScene[] = "LoadingScreen";
const char kTeaserScene[] = "ShopPopupScreen";
const char kMenuScene[] = "MainMenu";
// Frames a button must stand still before the bot taps it.
constexpr int kStillFrames = 3;
// Frames after a tap's lift before the bot does anything else.
constexpr uint32_t kAfterTap = 8;
// Frames of the run's last section before its end: its scene is in.
constexpr uint32_t kEndFrame = 30;
// Frames the main menu runs before a level is entered straight from it.
constexpr uint32_t kDirectEntryFrame = 60;

std::string Describe(const Shot& shot)
{
    char text[96];
    std::snprintf(text, sizeof(text), "drag at %g degrees, %d of 9 segments", double(shot.angle), shot.arrows);
    std::string described = text;
    if (shot.wait > 0)
        described += ", after " + std::to_string(shot.wait) + " frames";
    return described;
}

std::string Seconds(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", double(seconds));
    return text;
}

bool Shooting(int state)
{
    return state == int(Game::LevelState::WAITFORPLAYER) || state == int(Game::LevelState::SHOOT) ||
           state == int(Game::LevelState::BALLMOVING);
}
} // namespace

LevelDriver& LevelDriver::Get()
{
    static LevelDriver driver;
    return driver;
}

void LevelDriver::Start(const DriverSettings& settings, PlayScript* script)
{
    m_Settings = settings;
    m_BaseSearch = settings.search;
    m_Script = script;
}

void LevelDriver::OnFrame(uint32_t frame, double timestamp)
{
    Get().Frame(frame, timestamp);
}

void LevelDriver::OnSceneLoaded()
{
    Get().SceneLoaded();
}

void LevelDriver::OnLog(int, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::string line = text;
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (line.rfind("Level ", 0) == 0 && line.find(": time ") != std::string::npos &&
        line.find(" cups, ") != std::string::npos)
        Get().m_LoggedResult = line;
}

void LevelDriver::SceneLoaded()
{
    m_Scene = GameProbe::SceneName();
    m_LoadPending = true;
}

void LevelDriver::Log(const std::string& line) const
{
    if (m_Role == Role::kReal && m_Settings.log)
    {
        std::fprintf(stderr, "OrvexLevelBot: %s\n", line.c_str());
        std::fflush(stderr);
    }
}

void LevelDriver::Fail(const std::string& why)
{
    if (m_Role == Role::kTrial)
        ReportTrial(TrialOutcome::kStuck, m_TrialStart + uint32_t(m_Settings.trialFrames));
    m_Failure = why;
    if (m_LevelOpen && !m_Levels.empty() && m_Levels.back().failure.empty())
        m_Levels.back().failure = why;
    Log(why);
    m_Finished = true;
    RequestApplicationTermination();
}

void LevelDriver::WriteProgress() const
{
    // Whole or not at all: written beside, then moved over the last one.
    const std::string part = m_Settings.progressFile + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << m_Script->Text();
        if (!out.flush())
        {
            Log("cannot write " + part);
            return;
        }
    }
    if (std::rename(part.c_str(), m_Settings.progressFile.c_str()) != 0)
        Log("cannot write " + m_Settings.progressFile);
}

void LevelDriver::EnsureSection()
{
    if (m_SectionWritten || m_Script == nullptr)
        return;
    m_Script->StartSection(m_Scene);
    m_SectionWritten = true;
}

void LevelDriver::Frame(uint32_t frame, double timestamp)
{
    if (m_Finished)
        return;
    if (m_LoadPending)
    {
        m_LoadPending = false;
        m_AwaitingLoad = false;
        m_LevelOpen = false;
        m_SectionStart = frame;
        m_SectionWritten = false;
        m_InStartSection = false;
        m_Stable = 0;
        m_WaitUntil = 0;
        m_LastProgress = frame;
        const std::string direct = "Chapter_" + std::to_string(m_Settings.directChapter) + "_Level_" +
                                   std::to_string(m_Settings.directLevel);
        if (!m_Started && m_Settings.directChapter == 0 && m_Scene == m_Settings.startScene)
        {
            m_Started = true;
            m_InStartSection = true;
            // The prefix's own "scene" line starts it.
            m_SectionWritten = true;
        }
        else if (!m_Started && m_Settings.directChapter != 0 && m_Scene == direct)
            m_Started = true;
        if (m_Started && !m_Ending && !m_Levels.empty() && m_Scene == kMenuScene)
        {
            Fail("after level " + m_Levels.back().name + " the game went to the main menu with " +
                 std::to_string(m_Settings.levels - int(m_Levels.size())) +
                 " levels still to play: the bot plays on within a chapter");
            return;
        }
        if (m_Ending && m_Scene != kLoadingScene && m_Scene != kTeaserScene)
        {
            // What follows the last level played is in: the run ends a little into it.
            EnsureSection();
            if (m_Script != nullptr)
                m_Script->End(kEndFrame);
            m_EndAt = frame + kEndFrame;
        }
    }
    if (m_Role == Role::kTrial)
        WatchTrial(frame);
    if (m_Group)
    {
        if (m_Group->Apply(frame, timestamp))
            m_Group.reset();
        return;
    }
    if (!m_Started)
    {
        if (m_Settings.directChapter != 0 && !m_DirectEntered && m_Scene == kMenuScene &&
            Local(frame) >= kDirectEntryFrame && EnterLevelDirectly(m_Settings.directChapter, m_Settings.directLevel))
        {
            m_DirectEntered = true;
            m_LastProgress = frame;
        }
        if (frame - m_LastProgress > uint32_t(m_Settings.patienceFrames))
            Fail(m_Settings.directChapter != 0 ? "the level never loaded"
                                               : "the prefix's last scene " + m_Settings.startScene + " never loaded");
        return;
    }
    if (m_InStartSection && int64_t(Local(frame)) <= int64_t(m_Settings.prefixLastFrame))
        return;
    if (m_EndAt != 0)
    {
        if (frame >= m_EndAt)
        {
            m_Finished = true;
            RequestApplicationTermination();
        }
        return;
    }
    if (frame - m_LastProgress > uint32_t(m_Settings.patienceFrames))
    {
        Fail("nothing to do for " + std::to_string(m_Settings.patienceFrames) + " frames in " + m_Scene);
        return;
    }
    if (frame < m_WaitUntil || m_AwaitingLoad)
        return;
    if (m_Scene == kTeaserScene)
    {
        if (Tap(BotButton::kTeaserNo, frame, timestamp, "the shop teaser's no") == TapResult::kTapped)
            m_AwaitingLoad = true;
        return;
    }
    if (GameProbe::InLevel())
        InLevel(frame, timestamp);
}

void LevelDriver::Play(std::vector<ScriptedInputEvent> events, uint32_t frame, double timestamp,
                       const std::string& what)
{
    if (m_Role == Role::kReal && m_Script != nullptr)
    {
        EnsureSection();
        m_Script->Comment(what);
        for (const ScriptedInputEvent& event : events)
            m_Script->Event(Local(event.frame), event);
    }
    m_Group = std::make_unique<ScriptedGroup>(events);
    if (m_Group->Apply(frame, timestamp))
        m_Group.reset();
    m_LastProgress = frame;
}

LevelDriver::TapResult LevelDriver::Tap(BotButton button, uint32_t frame, double timestamp, const char* what)
{
    const ButtonTap tap = GameProbe::FindButton(button);
    if (!tap.present)
    {
        if (m_StillButton == button)
            m_Still = 0;
        return TapResult::kAbsent;
    }
    // A button still sliding or growing in would leave the finger before its lift, and a
    // press the finger left is no press: it must stand still first.
    const bool same = m_StillButton == button && m_StillAt.x == tap.at.x && m_StillAt.y == tap.at.y;
    m_Still = same ? m_Still + 1 : 0;
    m_StillButton = button;
    m_StillAt = tap.at;
    if (!tap.ready || m_Still < kStillFrames)
        return TapResult::kWaiting;
    m_Still = 0;
    char point[48];
    std::snprintf(point, sizeof(point), " (%g, %g)", double(tap.at.x), double(tap.at.y));
    const std::string described = std::string(what) + (tap.chosen ? ", confirmed" : "") + point;
    Play(TapEvents(frame, tap.at), frame, timestamp, described);
    Log(m_Scene + " frame " + std::to_string(Local(frame)) + ": " + described);
    m_WaitUntil = frame + kTapFrames + kAfterTap;
    return TapResult::kTapped;
}

void LevelDriver::InLevel(uint32_t frame, double timestamp)
{
    if (!m_LevelOpen)
    {
        m_LevelOpen = true;
        LevelRecord record;
        record.name = GameProbe::LevelName();
        m_Levels.push_back(record);
        EnsureSection();
        if (m_Role == Role::kReal && m_Levels.size() > 1 && !m_Settings.progressFile.empty() && m_Script != nullptr)
            WriteProgress();
        m_LevelMark = m_Script != nullptr ? m_Script->Mark() : 0;
        m_Plan = Plan();
        m_PlanNext = 0;
        m_Settings.search = m_BaseSearch;
        m_Widened = false;
        m_ResultTaken = false;
        m_NextPressed = false;
        Log("level " + record.name);
    }
    LevelRecord& record = m_Levels.back();
    if (GameProbe::LevelWon())
    {
        if (m_Role == Role::kTrial)
            return;
        const std::string expected = "Level " + record.name + ": time ";
        if (!m_ResultTaken && m_LoggedResult.rfind(expected, 0) == 0 && GameProbe::FinishShown())
        {
            m_ResultTaken = true;
            record.won = true;
            record.resultLine = m_LoggedResult;
            // The line's own figures: the finish panel moves the level's coins on at once.
            std::sscanf(m_LoggedResult.c_str() + expected.size(), "%f, %d cups, %d coins", &record.timeLeft, &record.cups,
                        &record.coins);
            LevelFinished();
            m_LastProgress = frame;
        }
        if (m_ResultTaken && !m_NextPressed && m_Settings.directChapter != 0)
        {
            m_Finished = true;
            RequestApplicationTermination();
            return;
        }
        if (m_ResultTaken && !m_NextPressed &&
            Tap(BotButton::kNextLevel, frame, timestamp, "the next-level button") == TapResult::kTapped)
        {
            m_NextPressed = true;
            m_AwaitingLoad = true;
            if (int(m_Levels.size()) >= m_Settings.levels)
                m_Ending = true;
        }
        return;
    }
    if (GameProbe::LevelLost())
    {
        if (m_Role == Role::kReal)
            Fail("level " + record.name + " was lost: its plan did not play out as its trials did");
        return;
    }
    if (Tap(BotButton::kFreeBall, frame, timestamp, "the free ball") != TapResult::kAbsent)
        return;
    if (Tap(BotButton::kClosePopup, frame, timestamp, "the popup's close button") != TapResult::kAbsent)
        return;
    if (!GameProbe::WaitsForDrag())
    {
        m_Stable = 0;
        return;
    }
    if (++m_Stable < m_Settings.stableFrames)
        return;
    m_Stable = 0;
    AtDecision(frame, timestamp);
}

void LevelDriver::AtDecision(uint32_t frame, double timestamp)
{
    PadGeometry pad;
    if (!GameProbe::ReadPad(pad))
        return;
    if (m_Role == Role::kTrial)
    {
        if (!m_ShotSeen)
            ReportTrial(TrialOutcome::kStuck, frame);
        if (m_Trial.depth <= 0)
            ReportTrial(TrialOutcome::kDecision, frame);
        TrialOutcome here = GameProbe::Measure();
        here.status = TrialOutcome::kDecision;
        here.frames = int(frame - m_TrialStart);
        const Shot mine = m_Trial.shot;
        const SearchStep step = SearchShots(m_Settings.search, pad, m_Trial.depth, m_Trial.need);
        if (step.child)
        {
            BecomeTrial(step, frame);
            StartShot(step.request.shot, pad, frame, timestamp);
            return;
        }
        Plan whole;
        whole.shots = {mine};
        whole.outcome = here;
        if (step.best.Wins())
        {
            whole.shots.insert(whole.shots.end(), step.best.shots.begin(), step.best.shots.end());
            whole.outcome = step.best.outcome;
        }
        whole.trials = step.trials + 1;
        std::copy(std::begin(step.endedAll), std::end(step.endedAll), std::begin(whole.ended));
        TrialProcesses::Report(m_TrialFd, whole);
    }
    LevelRecord& record = m_Levels.back();
    if (m_PlanNext < m_Plan.shots.size())
    {
        StartShot(m_Plan.shots[m_PlanNext++], pad, frame, timestamp);
        return;
    }
    if (!m_Plan.shots.empty())
        Log("level " + record.name + ": the plan's shots are played and the goal is not in; searching again");
    const int shotsLeft = m_Settings.shots - int(record.shots.size());
    const double started = MonotonicSeconds();
    Log("level " + record.name + ": searching plans of up to " + std::to_string(shotsLeft) + " shots");
    SearchSettings search = m_Settings.search;
    if (m_Settings.log)
        search.progress = [](const std::string& line) {
            const LevelDriver& self = Get();
            self.Log("level " + self.m_Levels.back().name + ": " + line);
        };
    SearchStep step = SearchShots(search, pad, shotsLeft);
    if (!step.child && !step.best.Wins() && m_Settings.widen && !m_Widened)
    {
        record.trials += step.trials;
        // The trials of the second pass search on with the wider settings too.
        m_Settings.search = WiderSearchSettings(m_Settings.search);
        search.angles = m_Settings.search.angles;
        search.arrows = m_Settings.search.arrows;
        search.waits = m_Settings.search.waits;
        m_Widened = true;
        Log("level " + record.name + ": no win; again with " + std::to_string(search.arrows.size()) + " strengths and " +
            std::to_string(search.waits.size()) + " waits");
        step = SearchShots(search, pad, shotsLeft);
    }
    if (step.child)
    {
        BecomeTrial(step, frame);
        StartShot(step.request.shot, pad, frame, timestamp);
        return;
    }
    record.searchSeconds += MonotonicSeconds() - started;
    record.trials += step.trials;
    if (!step.best.Wins())
    {
        Fail("level " + record.name + " is not won: no plan of up to " + std::to_string(shotsLeft) + " shots found in " +
             std::to_string(record.trials) + " trials");
        return;
    }
    m_Plan = step.best;
    m_PlanNext = 0;
    record.forecast = m_Plan.outcome.timeLeft;
    Log("level " + record.name + ": " + std::to_string(m_Plan.shots.size()) + " shots for " +
        std::to_string(m_Plan.outcome.cups) + " cups (" + Seconds(m_Plan.outcome.timeLeft) + " s left), " +
        std::to_string(step.trials) + " trials in " + Seconds(float(record.searchSeconds)) + " s");
    StartShot(m_Plan.shots[m_PlanNext++], pad, frame, timestamp);
}

void LevelDriver::StartShot(const Shot& shot, const PadGeometry& pad, uint32_t frame, double timestamp)
{
    std::vector<ScriptedInputEvent> events = ShotDragEvents(frame, pad, shot, m_Settings.drag);
    if (events.empty())
    {
        Fail("the pad cannot give a shot of " + std::to_string(shot.arrows) + " segments");
        return;
    }
    std::string what = Describe(shot);
    if (m_Role == Role::kReal)
    {
        m_Levels.back().shots.push_back(shot);
        what = "shot " + std::to_string(m_Levels.back().shots.size()) + ": " + what;
    }
    Play(events, frame, timestamp, what);
}

void LevelDriver::BecomeTrial(const SearchStep& step, uint32_t frame)
{
    if (m_TrialFd >= 0)
        close(m_TrialFd);
    m_Role = Role::kTrial;
    m_Script = nullptr;
    m_Trial = step.request;
    m_TrialFd = step.fd;
    m_TrialStart = frame;
    m_ShotSeen = false;
}

void LevelDriver::WatchTrial(uint32_t frame)
{
    if (Shooting(GameProbe::LevelStateNumber()))
        m_ShotSeen = true;
    if (GameProbe::LevelWon())
        ReportTrial(TrialOutcome::kGoal, frame);
    if (GameProbe::LevelLost())
        ReportTrial(TrialOutcome::kLost, frame);
    if (frame - m_TrialStart > uint32_t(m_Settings.trialFrames))
        ReportTrial(TrialOutcome::kStuck, frame);
}

void LevelDriver::ReportTrial(TrialOutcome::Status status, uint32_t frame)
{
    Plan plan;
    plan.shots = {m_Trial.shot};
    plan.outcome = GameProbe::Measure();
    plan.outcome.status = status;
    plan.outcome.frames = int(frame - m_TrialStart);
    plan.trials = 1;
    plan.ended[status] = 1;
    TrialProcesses::Report(m_TrialFd, plan);
}

void LevelDriver::LevelFinished()
{
    const LevelRecord& record = m_Levels.back();
    const std::string& result = record.resultLine;
    Log(result);
    if (Seconds(record.forecast) != Seconds(record.timeLeft))
        Log("level " + record.name + ": the trials saw " + Seconds(record.forecast) + " s left at the goal, the run " +
            Seconds(record.timeLeft));
    if (m_Script != nullptr)
    {
        size_t mark = m_LevelMark;
        m_Script->CommentAt(mark++, "Level " + record.name + " by the level bot: " +
                                        std::to_string(record.shots.size()) + " shots, " + std::to_string(record.cups) +
                                        " cups, " + Seconds(record.timeLeft) + " s left; " +
                                        std::to_string(record.trials) + " trials");
        m_Script->CommentAt(mark++, "Its result: " + result);
    }
}
