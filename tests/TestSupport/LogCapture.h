#pragma once
// Log entries and console text of the engine's one logging call while it lives.
#include <string>
#include <vector>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    // Messages without the line break the log adds.
    std::vector<std::string> messages;
    std::vector<int> modes;
    std::string console;
    bool Contains(const std::string& message) const;
    // A copy of console taken under the lock the appends hold: for reading while other
    // threads may still log.
    std::string Console() const;
};
