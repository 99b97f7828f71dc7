#pragma once
// The background check for a newer more-games package: the server's "/ios.md5" against the
// checksum stored at the last unpack ("mg_md5"), then "/ios.zip" downloaded, its MD5
// checked and unpacked into a fresh folder that replaces "mg/" whole. Failures are logged
// and change nothing on disk. One check runs at a time.
#include <string>

class MoreGamesThread
{
public:
    // server: the more-games server's address ("https://host[:port][/base]"), already checked.
    explicit MoreGamesThread(std::string server);

    // Runs Work on a thread of its own.
    void Start() const;
    // The check itself, on the calling thread.
    void Work() const;

    // Blocks until no check runs or is waiting to run (tests, shutdown).
    static void WaitUntilIdle();

private:
    std::string m_Server;
};

// The user default holding the checksum text of the package last unpacked.
inline constexpr char kMoreGamesChecksumDefault[] = "mg_md5";
