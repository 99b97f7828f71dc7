#include "Platform/GameService/GameServiceFile.h"
#include <charconv>
#include <cmath>
#include <set>
#include "Platform/GameService/GameServiceRecords.h"
#include "Platform/Posix/FramedTextFile.h"
#include "Platform/Posix/TextFields.h"

namespace
{
const FramedTextFormat kFormat = {"OrvexGameService 1", "a game service file", "record", "records"};

void AppendField(std::string& out, std::string_view text)
{
    out += '\t';
    AppendEscapedField(out, text);
}

void AppendNumber(std::string& out, double value)
{
    char buffer[64];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out += '\t';
    out.append(buffer, r.ptr);
}

void AppendNumber(std::string& out, int64_t value)
{
    out += '\t';
    out += std::to_string(value);
}

bool ParseFlag(std::string_view field, bool* value)
{
    if (field != "0" && field != "1")
        return false;
    *value = field == "1";
    return true;
}

bool ParseDate(std::string_view field, double* value)
{
    return ParseWholeField(field, value) && std::isfinite(*value);
}

std::string ParseRecord(const std::vector<std::string_view>& fields, GameServiceData* data)
{
    const std::string_view tag = fields[0];
    if (tag == "player")
    {
        if (fields.size() != 4)
            return "a player record needs 4 fields";
        if (data->hasLocalPlayer)
            return "a second player record";
        GameServicePlayer& player = data->localPlayer;
        if (!UnescapeField(fields[1], &player.alias) || !UnescapeField(fields[2], &player.playerID))
            return "bad escape";
        if (player.playerID.empty())
            return "empty player ID";
        if (!ParseFlag(fields[3], &player.isUnderage))
            return "bad underage flag";
        data->hasLocalPlayer = true;
        return std::string();
    }
    if (tag == "description")
    {
        if (fields.size() != 7)
            return "a description record needs 7 fields";
        GameServiceAchievementDescription description;
        if (!UnescapeField(fields[1], &description.identifier) ||
            !UnescapeField(fields[2], &description.title) ||
            !UnescapeField(fields[3], &description.achievedDescription) ||
            !UnescapeField(fields[4], &description.unachievedDescription))
            return "bad escape";
        if (!ParseFlag(fields[5], &description.hidden))
            return "bad hidden flag";
        if (!ParseWholeField(fields[6], &description.maximumPoints) || description.maximumPoints < 0)
            return "bad points";
        data->descriptions.push_back(std::move(description));
        return std::string();
    }
    if (tag == "achievement")
    {
        if (fields.size() != 4)
            return "an achievement record needs 4 fields";
        GameServiceAchievement achievement;
        if (!UnescapeField(fields[1], &achievement.identifier))
            return "bad escape";
        if (!ParseWholeField(fields[2], &achievement.percentComplete) ||
            !(achievement.percentComplete >= 0.0) || achievement.percentComplete > 100.0)
            return "bad percentage";
        if (!ParseDate(fields[3], &achievement.lastReportedDate))
            return "bad date";
        data->achievements.push_back(std::move(achievement));
        return std::string();
    }
    if (tag == "score")
    {
        if (fields.size() != 5)
            return "a score record needs 5 fields";
        GameServiceScore score;
        if (!UnescapeField(fields[1], &score.category) || !UnescapeField(fields[4], &score.playerID))
            return "bad escape";
        if (!ParseWholeField(fields[2], &score.value))
            return "bad score value";
        if (!ParseDate(fields[3], &score.date))
            return "bad date";
        data->scores.push_back(std::move(score));
        return std::string();
    }
    return "unknown record";
}

std::string CheckUnique(const GameServiceData& data)
{
    std::set<std::string> seen;
    for (const GameServiceAchievementDescription& description : data.descriptions)
        if (!seen.insert(description.identifier).second)
            return "two descriptions of '" + description.identifier + "'";
    seen.clear();
    for (const GameServiceAchievement& achievement : data.achievements)
        if (!seen.insert(achievement.identifier).second)
            return "two achievements '" + achievement.identifier + "'";
    std::set<std::pair<std::string, std::string>> scores;
    for (const GameServiceScore& score : data.scores)
        if (!scores.insert({score.category, score.playerID}).second)
            return "two scores of one player in '" + score.category + "'";
    return std::string();
}
} // namespace

std::string SerializeGameServiceData(const GameServiceData& data)
{
    std::string out = kFormat.headerLine;
    out += '\n';
    size_t records = 0;
    if (data.hasLocalPlayer)
    {
        out += "player";
        AppendField(out, data.localPlayer.alias);
        AppendField(out, data.localPlayer.playerID);
        out += data.localPlayer.isUnderage ? "\t1\n" : "\t0\n";
        ++records;
    }
    for (const GameServiceAchievementDescription& description : data.descriptions)
    {
        out += "description";
        AppendField(out, description.identifier);
        AppendField(out, description.title);
        AppendField(out, description.achievedDescription);
        AppendField(out, description.unachievedDescription);
        out += description.hidden ? "\t1" : "\t0";
        AppendNumber(out, int64_t(description.maximumPoints));
        out += '\n';
        ++records;
    }
    for (const GameServiceAchievement& achievement : data.achievements)
    {
        out += "achievement";
        AppendField(out, achievement.identifier);
        AppendNumber(out, achievement.percentComplete);
        AppendNumber(out, achievement.lastReportedDate);
        out += '\n';
        ++records;
    }
    for (const GameServiceScore& score : data.scores)
    {
        out += "score";
        AppendField(out, score.category);
        AppendNumber(out, score.value);
        AppendNumber(out, score.date);
        AppendField(out, score.playerID);
        out += '\n';
        ++records;
    }
    AppendFramedClosingLine(out, records);
    return out;
}

std::string ParseGameServiceData(std::string_view content, GameServiceData* data)
{
    *data = GameServiceData();
    std::string problem = ParseFramedText(
        content, kFormat, [data](std::string_view line) { return ParseRecord(SplitFields(line), data); });
    if (problem.empty())
        problem = CheckUnique(*data);
    if (!problem.empty())
        *data = GameServiceData();
    return problem;
}
