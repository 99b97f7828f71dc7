#pragma once
// The save data as one XML file. A save writes a temporary file beside the target, syncs it
// and renames it over the target, so an interrupted save leaves the old file whole. A file
// that cannot be read is moved aside as "<file>.damaged" (then ".damaged.1", ...: earlier
// copies stay) before a new one replaces it.
#include "Game/Flow/SaveData/SaveDataController.h"

namespace Game
{
class SaveDataControllerDefault : public SaveDataController
{
public:
    void Save(const SaveDataContainer* container, const std::string& path) override;
    std::optional<SaveDataContainer> Load(const std::string& path) override;
};
} // namespace Game
