#pragma once
// An entry sink that keeps folders and files in maps, and records what was asked of it.
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"

class RecordingEntrySink : public WebStreamEntrySink
{
public:
    struct Write
    {
        std::string path;
        uint32_t offset;
        uint32_t length;
        bool finished;
    };

    bool Exists(const std::string& path) override { return folders.count(path) != 0 || files.count(path) != 0; }
    bool CreateFolder(const std::string& path) override
    {
        if (failFolders)
            return false;
        folders.insert(path);
        return true;
    }
    WriteResult WriteEntry(const std::string& folder, const std::string& name, uint32_t size, uint32_t offset,
                           const void* bytes, uint32_t length, bool finished) override
    {
        std::string path = folder + "/" + name;
        if (openPath != path)
        {
            if (failCreate)
                return kWriteCreateFailed;
            if (failOpen)
                return kWriteOpenFailed;
            files[path].assign(size, 0);
            openPath = path;
            opened.push_back(path);
        }
        std::vector<uint8_t>& file = files[path];
        if (failWrite || offset + length > file.size())
            return kWriteFailed;
        std::copy(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length,
                  file.begin() + offset);
        writes.push_back({path, offset, length, finished});
        if (finished)
            openPath.clear();
        return kWriteOK;
    }
    void CloseEntry(const std::string&, const std::string&) override { openPath.clear(); }
    bool AcquireFolderLock(const std::string& folder) override
    {
        locks.insert(folder);
        return true;
    }
    void ReleaseFolderLock(const std::string& folder) override { locks.erase(folder); }
    bool Delete(const std::string& path) override
    {
        deleted.push_back(path);
        files.erase(path);
        for (auto it = files.begin(); it != files.end();)
            it = it->first.rfind(path + "/", 0) == 0 ? files.erase(it) : std::next(it);
        return folders.erase(path) != 0 || true;
    }

    std::set<std::string> folders;
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> opened;
    std::vector<Write> writes;
    std::set<std::string> locks;
    std::vector<std::string> deleted;
    std::string openPath;
    bool failFolders = false;
    bool failCreate = false;
    bool failOpen = false;
    bool failWrite = false;
};
