// Arbitrary bytes as the game's save file. Invariants: reading never crashes; a refused file
// leaves the container as it was; an accepted one writes to text that reads back and writes
// to the same text again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Flow/SaveData/SaveDataXml.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game::SaveDataContainer container;
    container.playerSaveData.emplace().coins = 7;
    std::string error;
    if (!Game::ReadSaveDataXml(reinterpret_cast<const char*>(data), size, &container, &error))
    {
        Check(!error.empty(), "a refused file says why");
        Check(container.playerSaveData && container.playerSaveData->coins == 7 && container.levelSaveData.empty(),
              "a refused file leaves the container as it was");
        return 0;
    }
    const std::string written = Game::WriteSaveDataXml(container);
    Game::SaveDataContainer again;
    Check(Game::ReadSaveDataXml(written.data(), written.size(), &again, &error), "what was written reads");
    Check(Game::WriteSaveDataXml(again) == written, "writing is stable");
    return 0;
}
