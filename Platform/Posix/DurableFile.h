#pragma once
// Files and folders that hold data across runs are replaced whole: the new content goes to a
// temporary file beside the target, is flushed to disk and renamed over the target, so that
// whenever the process ends the path holds either the old or the new content.
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>

class DurableFileWriter
{
public:
    DurableFileWriter() = default;
    // Removes the temporary file unless Commit succeeded.
    ~DurableFileWriter();
    DurableFileWriter(const DurableFileWriter&) = delete;
    DurableFileWriter& operator=(const DurableFileWriter&) = delete;

    // Creates the temporary file beside path (mode as for open, less the umask), first removing
    // those that killed writers of the same path left. False with GetError set when it cannot
    // be made.
    bool Begin(const std::string& path, mode_t mode = 0666);
    // The stream to write the new content to; null before Begin.
    FILE* GetFile() const { return m_File; }
    // Where the new content is until Commit, for attributes that must come with it.
    const std::string& GetTemporaryPath() const { return m_TemporaryPath; }
    // Flushes the content, renames it over the target and flushes the folder. On failure the
    // target is unchanged and GetError tells why.
    bool Commit();
    void Abandon();
    // The system error of the step that failed.
    int GetError() const { return m_Error; }

private:
    FILE* m_File = nullptr;
    std::string m_Path;
    std::string m_TemporaryPath;
    int m_Error = 0;
};

// The whole file at once through a DurableFileWriter; error (when given) receives the system
// error of a failure.
bool WriteFileDurably(const std::string& path, const void* data, size_t length, mode_t mode = 0666,
                      int* error = nullptr);
// Flushes every file and folder below the folder, and the folder itself, to disk.
bool FlushFolderTree(const std::string& folder);
// Flushes the entries of the folder that holds path (a rename there is then on disk).
void FlushParentFolder(const std::string& path);
// Puts the complete folder "from" at "to" in one step. When "to" exists the two are exchanged,
// so the old copy is then at "from" (displaced is set) for the caller to delete; otherwise
// "from" is renamed. Both must be on one file system. Where the file system cannot exchange
// two folders, the old copy waits at FolderSetAsideName(to) while the new one moves in; a
// crash in between is undone by RecoverFolderReplacement.
bool ReplaceFolderDurably(const std::string& from, const std::string& to, bool* displaced);
std::string FolderSetAsideName(const std::string& to);
// After a crash inside a replacement: puts the set-aside old copy back when "to" is missing,
// or deletes it when the new copy made it to "to". True when "to" then exists. Run before
// "to" is read, and by each replacement.
bool RecoverFolderReplacement(const std::string& to);
// Tests take the path of file systems without the exchange with false.
void SetFolderExchangeEnabled(bool enabled);

// Moves a file that could not be read to the first free name of path + ".damaged",
// ".damaged.1", ".damaged.2", ..., never over an earlier copy. False with errno set when it
// stays where it is; aside (when given) receives the new name.
bool MoveAsideAsDamaged(const std::string& path, std::string* aside);
