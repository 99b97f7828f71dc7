#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "Runtime/Serialize/FileSystem/AssetBundleFileSystem.h"
#include "Runtime/Serialize/FileSystem/AsyncReadManager.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/LocalFileSystemPosix.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"
#include "Runtime/Serialize/FileSystem/ReadCommand.h"
#include "Runtime/Serialize/FileSystem/ReadFileCache.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
std::string Pattern(size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i % 23);
    return bytes;
}

void Fill(ReadCommand& command, const std::string& path, void* buffer, uint32_t size, uint32_t offset)
{
    command.path = path;
    command.buffer = buffer;
    command.size = size;
    command.offset = offset;
}

TEST(AsyncReadManager, CommandsCompleteInOrderWithStatus)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "a", Pattern(1000, 'a'));
    WriteLocalFile(scratch / "b", Pattern(500, 'b'));
    AsyncReadManager manager;

    ReadCommand fresh;
    EXPECT_EQ(fresh.status, ReadCommand::kIdle);
    manager.WaitForCompletion(fresh); // not queued: returns at once
    EXPECT_EQ(fresh.status, ReadCommand::kIdle);

    std::vector<char> first(100), second(200), beyond(100);
    ReadCommand one, two, past;
    Fill(one, scratch / "a", first.data(), 100, 900);
    Fill(two, scratch / "b", second.data(), 200, 0);
    Fill(past, scratch / "b", beyond.data(), 100, 450);
    manager.Request(one);
    manager.Request(two);
    manager.Request(past);
    // Waiting on the last one means the earlier ones ran first.
    manager.WaitForCompletion(past);
    EXPECT_NE(manager.GetStatus(one), ReadCommand::kQueued);
    EXPECT_NE(manager.GetStatus(two), ReadCommand::kQueued);
    EXPECT_EQ(past.status, ReadCommand::kFailed);
    manager.WaitForCompletion(one);
    manager.WaitForCompletion(two);
    EXPECT_EQ(one.status, ReadCommand::kCompleted);
    EXPECT_EQ(two.status, ReadCommand::kCompleted);
    EXPECT_EQ(std::string(first.data(), 100), Pattern(1000, 'a').substr(900));
    EXPECT_EQ(std::string(second.data(), 200), Pattern(500, 'b').substr(0, 200));
    // The short read still delivered what there was.
    EXPECT_EQ(std::string(beyond.data(), 50), Pattern(500, 'b').substr(450));

    // A completed command can be filled again and reused; waiting twice is harmless.
    Fill(one, scratch / "b", first.data(), 10, 5);
    manager.Request(one);
    manager.WaitForCompletion(one);
    manager.WaitForCompletion(one);
    EXPECT_EQ(one.status, ReadCommand::kCompleted);
    EXPECT_EQ(std::string(first.data(), 10), Pattern(500, 'b').substr(5, 10));

    ReadCommand unknown;
    unknown.kind = 7;
    manager.Request(unknown);
    manager.WaitForCompletion(unknown);
    EXPECT_EQ(unknown.status, ReadCommand::kFailed);
}

TEST(AsyncReadManager, UnopenableFilesAreLoggedOncePerRequest)
{
    ScratchFolder scratch;
    std::string missing = scratch / "missing";
    AsyncReadManager manager;
    char buffer[4];
    std::string log = CaptureLog([&] {
        for (int i = 0; i < 2; ++i)
        {
            ReadCommand command;
            Fill(command, missing, buffer, 4, 0);
            manager.Request(command);
            manager.WaitForCompletion(command);
            EXPECT_EQ(command.status, ReadCommand::kFailed);
        }
    });
    std::string message = "Could not open file " + missing + " for read";
    size_t first = log.find(message);
    ASSERT_NE(first, std::string::npos) << log;
    size_t second = log.find(message, first + 1);
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_EQ(log.find(message, second + 1), std::string::npos) << log;
}

TEST(AsyncReadManager, ClosingCachedFilesLetsThemBeReplaced)
{
    ScratchFolder scratch;
    std::string path = scratch / "replaced";
    WriteLocalFile(path, "old-bytes");
    AsyncReadManager manager;
    char buffer[9];
    ReadCommand command;
    Fill(command, path, buffer, 9, 0);
    manager.Request(command);
    manager.WaitForCompletion(command);
    ASSERT_EQ(command.status, ReadCommand::kCompleted);

    // The worker holds the old file open; a new file at the path is seen only after the close.
    std::filesystem::remove(path);
    WriteLocalFile(path, "new-bytes");
    manager.Request(command);
    manager.WaitForCompletion(command);
    EXPECT_EQ(std::string(buffer, 9), "old-bytes");
    manager.CloseCachedFile(path.c_str());
    manager.Request(command);
    manager.WaitForCompletion(command);
    EXPECT_EQ(std::string(buffer, 9), "new-bytes");

    std::filesystem::remove(path);
    WriteLocalFile(path, "all-bytes");
    manager.CloseAllCachedFiles();
    manager.Request(command);
    manager.WaitForCompletion(command);
    EXPECT_EQ(std::string(buffer, 9), "all-bytes");

    manager.CloseCachedFile((scratch / "never-cached").c_str());
}

TEST(AsyncReadManager, ShutdownFailsCommandsStillQueued)
{
    ScratchFolder scratch;
    WriteLocalFile(scratch / "f", Pattern(64, 'f'));
    std::vector<std::unique_ptr<ReadCommand>> commands;
    std::vector<char> buffer(64 * 200);
    {
        AsyncReadManager manager;
        for (int i = 0; i < 200; ++i)
        {
            commands.push_back(std::make_unique<ReadCommand>());
            Fill(*commands.back(), scratch / "f", buffer.data() + 64 * i, 64, 0);
            manager.Request(*commands.back());
        }
    }
    for (const auto& command : commands)
        EXPECT_TRUE(command->status == ReadCommand::kCompleted || command->status == ReadCommand::kFailed);
}

TEST(ReadFileCache, TheLeastRecentlyUsedSlotIsReplaced)
{
    ScratchFolder scratch;
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i)
    {
        paths.push_back(scratch / ("f" + std::to_string(i)));
        WriteLocalFile(paths.back(), "x");
    }
    ReadFileCache cache;
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(cache.Get(paths[i]), nullptr);
    // Touch the first so that the second is the oldest.
    File* again = cache.Get(paths[0]);
    EXPECT_EQ(again, cache.Get(paths[0]));
    ASSERT_NE(cache.Get(paths[5]), nullptr);
    EXPECT_TRUE(cache.Holds(paths[0]));
    EXPECT_FALSE(cache.Holds(paths[1]));
    for (int i = 2; i < 6; ++i)
        EXPECT_TRUE(cache.Holds(paths[i])) << i;

    std::string missing = scratch / "missing";
    CaptureLog([&] { EXPECT_EQ(cache.Get(missing), nullptr); });
    // The failed open freed the slot it had taken (the oldest one).
    EXPECT_FALSE(cache.Holds(paths[2]));
    cache.Close(paths[0]);
    EXPECT_FALSE(cache.Holds(paths[0]));
    cache.CloseAll();
    EXPECT_FALSE(cache.Holds(paths[5]));
}

// A mounted file system that serves nothing: mounting and unmounting it changes the list only.
class NeverServes : public LocalFileSystemPosix
{
public:
    bool ServesPath(const char*) const override { return false; }
};

TEST(AsyncReadManager, MountsAndRedirectsChangeWhileTheReaderRuns)
{
    ScratchFolder scratch;
    const int kFiles = 8;
    std::vector<std::string> bytes;
    GetFileSystem().MountMemoryFileSystem();
    for (int i = 0; i < kFiles; ++i)
    {
        bytes.push_back(Pattern(256, static_cast<char>('A' + i)));
        std::string memoryPath = "mem:/race/" + std::to_string(i);
        FileAccessor file;
        ASSERT_TRUE(file.OpenPath(memoryPath.c_str(), kFileWrite, 0));
        uint64_t written = 0;
        file.Write(bytes.back().size(), bytes.back().data(), &written);
        file.Close();
        GetAssetBundleFileSystem()->AddRedirect(("archive:/race-" + std::to_string(i)).c_str(), memoryPath.c_str());
    }

    AsyncReadManager manager;
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        std::vector<std::unique_ptr<NeverServes>> handlers;
        for (int i = 0; i < 16; ++i)
            handlers.push_back(std::make_unique<NeverServes>());
        int round = 0;
        while (!stop.load())
        {
            NeverServes* handler = handlers[round % handlers.size()].get();
            GetFileSystem().Mount(handler);
            GetAssetBundleFileSystem()->AddRedirect(("archive:/churn-" + std::to_string(round)).c_str(),
                                                    "mem:/race/0");
            GetFileSystem().Unmount(handler);
            ++round;
        }
        for (auto& handler : handlers)
            GetFileSystem().Unmount(handler.get());
    });

    bool allRead = true;
    for (int round = 0; round < 3000 && allRead; ++round)
    {
        int i = round % kFiles;
        std::string buffer(256, '\0');
        ReadCommand command;
        // Distinct paths each round so that the worker resolves entries again and again.
        Fill(command, "archive:/race-" + std::to_string(i), buffer.data(), 256, 0);
        manager.Request(command);
        manager.WaitForCompletion(command);
        manager.CloseAllCachedFiles();
        allRead = command.status == ReadCommand::kCompleted && buffer == bytes[i];
    }
    stop.store(true);
    churn.join();
    EXPECT_TRUE(allRead);

    for (int i = 0; i < kFiles; ++i)
        GetFileSystem().Delete(("mem:/race/" + std::to_string(i)).c_str(), false);
    EXPECT_FALSE(GetFileSystem().IsMounted(GetFileSystem().Memory()));
}
}
