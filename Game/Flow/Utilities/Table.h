#pragma once
// A two-dimensional look-up that answers the element's default outside its bounds.
#include <vector>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace Game
{
template <class T> class Table
{
public:
    Table() = default;
    // Rows of equal length; a ragged or empty map counts as missing.
    explicit Table(std::vector<std::vector<T>> map) : table(std::move(map)) {}

    T GetValue(int row, int column) const
    {
        if (!InBounds(row, column))
        {
            DebugQRT::LogWarning(ScriptString(
                "Table Check failed (Either the request was Out Of Bounds or the map wasn't initialized yet.)"));
            return T();
        }
        return table[row][column];
    }

    std::vector<std::vector<T>> table;

private:
    bool InBounds(int row, int column) const
    {
        if (table.empty() || row < 0 || column < 0 || row >= int(table.size()))
            return false;
        return column < int(table[row].size());
    }
};
} // namespace Game
