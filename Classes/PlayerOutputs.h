#pragma once
// The files a run was asked to write (the last frame's picture, the pictures of the run, the
// recorded input, the mixed sound). Before the start: whether each can be written there, so
// that a run does not play for nothing. After the run: whether each was written by it. A
// failure names the path.
#include <string>
#include <vector>

class PlayerOutputs
{
public:
    // A file the run writes; what names it in messages ("the screenshot").
    void AddFile(const char* what, const std::string& path);
    // A folder the run writes files into; made when it is not there.
    void AddFolder(const char* what, const std::string& path);

    // False, with the reason logged, when a file's folder is missing or not writable, the
    // file is a folder, or a folder cannot be made or written. Notes what is there, so that
    // a file left by an earlier run does not count as written.
    bool CheckWritable();
    // False, with each unwritten path logged: a file that this run did not write, or one of
    // the files the run asked for in a folder that is not there or older than the run.
    bool CheckWritten(const std::vector<std::string>& folderFiles) const;

private:
    struct Output
    {
        std::string what;
        std::string path;
        bool folder = false;
        // What stood at the path before the run.
        bool existed = false;
        long long modified = 0;
        unsigned long long inode = 0;
    };

    std::vector<Output> m_Outputs;
    // Nanoseconds since the epoch, a little before the start (file times lag the clock).
    long long m_Start = 0;
};
