#include "Tools/LevelBot/ShotPlan.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

bool operator==(const Shot& a, const Shot& b)
{
    return a.angle == b.angle && a.arrows == b.arrows && a.wait == b.wait;
}

bool BetterProgress(const TrialOutcome& a, const TrialOutcome& b)
{
    if (a.kills != b.kills)
        return a.kills > b.kills;
    if (a.goalOpen != b.goalOpen)
        return a.goalOpen;
    // Half a unit is about the ball's size: nearer than that counts the same.
    if (std::fabs(a.distance - b.distance) >= 0.5f)
        return a.distance < b.distance;
    if (a.timeLeft != b.timeLeft)
        return a.timeLeft > b.timeLeft;
    return a.frames < b.frames;
}

bool SameSituation(const TrialOutcome& a, const TrialOutcome& b)
{
    return a.status == b.status && a.kills == b.kills && a.goalOpen == b.goalOpen &&
           std::fabs(a.ballX - b.ballX) < 0.25f && std::fabs(a.ballY - b.ballY) < 0.25f;
}

bool BetterPlan(const Plan& a, const Plan& b)
{
    if (a.Wins() != b.Wins())
        return a.Wins();
    if (!a.Wins())
        return false;
    if (a.outcome.cups != b.outcome.cups)
        return a.outcome.cups > b.outcome.cups;
    if (a.shots.size() != b.shots.size())
        return a.shots.size() < b.shots.size();
    if (a.outcome.timeLeft != b.outcome.timeLeft)
        return a.outcome.timeLeft > b.outcome.timeLeft;
    return a.outcome.frames < b.outcome.frames;
}

namespace
{
const char* const kStatusNames[] = {"goal", "decision", "lost", "stuck", "failed"};
}

const char* StatusName(TrialOutcome::Status status)
{
    const int index = int(status);
    return index >= 0 && index <= int(TrialOutcome::kFailed) ? kStatusNames[index] : "failed";
}

std::string FormatPlanLine(const Plan& plan)
{
    const TrialOutcome& o = plan.outcome;
    char head[256];
    // %a keeps every float bit, so the parent ranks exactly what the trial saw.
    std::snprintf(head, sizeof(head), "plan %s %d %d %d %a %d %d %d %a %a %a %lld %zu", StatusName(o.status), o.kills,
                  o.required, o.goalOpen ? 1 : 0, double(o.timeLeft), o.cups, o.cupsWithin, o.frames, double(o.distance),
                  double(o.ballX), double(o.ballY), static_cast<long long>(plan.trials), plan.shots.size());
    std::string line = head;
    for (int64_t count : plan.ended)
        line += " " + std::to_string(count);
    for (const Shot& shot : plan.shots)
    {
        char part[64];
        std::snprintf(part, sizeof(part), " %a %d %d", double(shot.angle), shot.arrows, shot.wait);
        line += part;
    }
    return line;
}

bool ParsePlanLine(const std::string& line, Plan& plan)
{
    std::istringstream in(line);
    std::string word, status;
    if (!(in >> word) || word != "plan" || !(in >> status))
        return false;
    Plan parsed;
    TrialOutcome& o = parsed.outcome;
    bool found = false;
    for (int i = 0; i <= int(TrialOutcome::kFailed); ++i)
        if (status == kStatusNames[i])
        {
            o.status = TrialOutcome::Status(i);
            found = true;
        }
    std::string timeLeft, distance, ballX, ballY;
    int goalOpen = 0;
    long long trials = 0;
    size_t count = 0;
    if (!found || !(in >> o.kills >> o.required >> goalOpen >> timeLeft >> o.cups >> o.cupsWithin >> o.frames >> distance >> ballX >>
                    ballY >> trials >> count) ||
        count > 1000)
        return false;
    // Hexadecimal floats are read with strtod: streams do not take them.
    auto number = [](const std::string& text, float& value) {
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0')
            return false;
        value = float(read);
        return true;
    };
    if (!number(timeLeft, o.timeLeft) || !number(distance, o.distance) || !number(ballX, o.ballX) ||
        !number(ballY, o.ballY))
        return false;
    o.goalOpen = goalOpen != 0;
    parsed.trials = trials;
    for (int64_t& ended : parsed.ended)
        if (!(in >> ended) || ended < 0)
            return false;
    for (size_t i = 0; i < count; ++i)
    {
        Shot shot;
        std::string angle;
        if (!(in >> angle >> shot.arrows >> shot.wait) || !number(angle, shot.angle))
            return false;
        parsed.shots.push_back(shot);
    }
    if (in >> word)
        return false;
    plan = parsed;
    return true;
}
