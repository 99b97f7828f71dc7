#pragma once
// Scratch folders on the local disk and entries bound to a chosen file system, for the file-system tests.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

// A fresh, empty folder per test, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        static std::atomic<int> counter{0};
        const char* base = std::getenv("ORVEX_TEST_TMP");
        std::filesystem::path root = base != nullptr && base[0] != '\0' ? base : "/tmp";
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("fsys-") + (info != nullptr ? info->name() : "test") + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(counter++);
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_Path = (root / name).string();
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

inline void WriteLocalFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadLocalFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An entry bound to the given file system without asking the registry.
inline void BindEntry(FileEntry& entry, FileSystemHandler& fileSystem, const char* path)
{
    CopyPathText(entry.path, path);
    fileSystem.AttachEntry(entry);
}
