#pragma once
// What the level bot tries and learns: a shot (aim, strength and the wait before it), the
// outcome of a trial that played shots from a decision point, and a plan (the shots of a
// level with the outcome they reach). Outcomes and plans travel from a trial process to
// its parent as one text line.
#include <cstdint>
#include <string>
#include <vector>

struct Shot
{
    // Degrees counter-clockwise from the right, as the thumb drags the pad.
    float angle = 0.0f;
    // The aim indicator's segments lit at the release (the shot's strength, 1 to 9).
    int arrows = 9;
    // Frames the bot waits at the decision point before the thumb goes down.
    int wait = 0;
};

bool operator==(const Shot& a, const Shot& b);

struct TrialOutcome
{
    enum Status
    {
        // The ball went in: the level is won.
        kGoal,
        // The footballer holds the ball again and the level waits for a drag.
        kDecision,
        // The clock ran out, every footballer left play or the level ended lost.
        kLost,
        // Nothing came of the drag (no shot left the foot) or the trial ran past its frames.
        kStuck,
        // The trial process failed, hung or sent nothing readable.
        kFailed,
    };

    Status status = kFailed;
    // Opponents out (keeper not counted) and how many the goal needs.
    int kills = 0;
    int required = 0;
    bool goalOpen = false;
    // Seconds on the clock, at the goal for a goal; the cups they are worth.
    float timeLeft = 0.0f;
    int cups = 0;
    // The cups the clock would give if every opponent still in play were knocked out now:
    // more than any plan from here can reach.
    int cupsWithin = 3;
    // Frames from the decision point the trial started at to where it ended.
    int frames = 0;
    // Distance (world units) from the ball to the nearest opponent still needed, or to the
    // goal once it is open; smaller is nearer.
    float distance = 0.0f;
    // Where the footballer holding the ball stands (a decision's place), for telling apart
    // decisions that lead to the same spot.
    float ballX = 0.0f;
    float ballY = 0.0f;
};

// Ranks decisions worth going on from: more opponents out, then the goal open, then the ball
// nearer what is still needed, then more time. True when a is the better one.
bool BetterProgress(const TrialOutcome& a, const TrialOutcome& b);
// Two decisions the search treats as the same situation.
bool SameSituation(const TrialOutcome& a, const TrialOutcome& b);

struct Plan
{
    std::vector<Shot> shots;
    // Of the last shot: a goal for a winning plan.
    TrialOutcome outcome;
    // Trials run to find it (the subtree's), and how they ended, by status.
    int64_t trials = 0;
    int64_t ended[TrialOutcome::kFailed + 1] = {};

    bool Wins() const { return outcome.status == TrialOutcome::kGoal; }
};

// A winning plan over one that does not; then more cups, fewer shots, more time left and
// fewer frames. True when a is the better one.
bool BetterPlan(const Plan& a, const Plan& b);

const char* StatusName(TrialOutcome::Status status);
// One line without its newline; ParsePlanLine takes it back (false for anything else).
std::string FormatPlanLine(const Plan& plan);
bool ParsePlanLine(const std::string& line, Plan& plan);
