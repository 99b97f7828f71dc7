#pragma once
// The record of a recording Metal device: every accepted call in order, and every call refused by
// validation with the reason. Objects of one device share its recorder; the completion of command
// buffers may record from another thread, so entries are taken under a lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct MTLRecordEntry
{
    std::string call;   // the operation, as "setVertexBuffer:offset:atIndex:"
    uint64_t object;    // the receiver's object number (0: the device)
    std::string detail; // its arguments as "key=value" words
    bool error;         // a refused call; detail holds the reason
};

class MTLRecorder
{
public:
    void Record(const char* call, uint64_t object, std::string detail);
    // Refused calls have no effect on the objects; they are recorded for the caller to see.
    void ValidationError(const char* call, uint64_t object, std::string reason);

    std::vector<MTLRecordEntry> Entries() const;
    std::vector<std::string> Errors() const;
    size_t ErrorCount() const;
    void Clear();
    uint64_t NextObjectNumber();

private:
    mutable std::mutex m_Mutex;
    std::vector<MTLRecordEntry> m_Entries;
    size_t m_ErrorCount = 0;
    uint64_t m_NextObject = 1;
};

// "key=value" text of one argument, for the record's detail words.
std::string MTLArg(const char* key, long long value);
std::string MTLArg(const char* key, const std::string& value);
