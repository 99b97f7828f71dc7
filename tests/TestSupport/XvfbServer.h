#pragma once
// An X server of the test's own (Xvfb) on a free display number, with $DISPLAY pointed at
// it while it runs and put back after.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

inline bool IsOnPath(const char* program)
{
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// An Xvfb of its own on a free display number, and $DISPLAY pointed at it while it runs.
class XvfbServer
{
public:
    bool Start()
    {
        for (int number = 90 + getpid() % 100; number < 400; ++number)
        {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            struct stat info;
            if (stat(socket.c_str(), &info) == 0 || stat(lock.c_str(), &info) == 0)
                continue;
            m_Display = ":" + std::to_string(number);
            m_Pid = fork();
            if (m_Pid == 0)
            {
                std::freopen("/dev/null", "w", stderr);
                // -noreset: the server would otherwise restart as its last client leaves, refusing
                // connections for a moment (a display probe is followed at once by a window).
                execlp("Xvfb", "Xvfb", m_Display.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            // Up when its socket appears (a few seconds at most).
            for (int wait = 0; wait < 500; ++wait)
            {
                if (stat(socket.c_str(), &info) == 0)
                {
                    const char* old = std::getenv("DISPLAY");
                    m_OldDisplay = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
                    setenv("DISPLAY", m_Display.c_str(), 1);
                    return true;
                }
                int status = 0;
                if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
                    break;
                usleep(10000);
            }
            Stop();
        }
        return false;
    }
    void Stop()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
            m_Pid = -1;
        }
        if (m_OldDisplay)
            setenv("DISPLAY", m_OldDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
        m_OldDisplay.reset();
    }
    ~XvfbServer() { Stop(); }
    const std::string& GetDisplay() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
    std::optional<std::string> m_OldDisplay;
};
