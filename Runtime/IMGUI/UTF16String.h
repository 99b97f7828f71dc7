#pragma once
// UTF-16 text that either owns its characters or borrows someone else's (the GUI's
// temporary content borrows the script strings' characters, so converting allocates nothing).
#include <cstdint>

struct UTF16String
{
    uint16_t* text = nullptr;
    int length = 0;
    bool owns = false;

    UTF16String() = default;
    // An owned copy; empty input gives an empty string that owns nothing.
    explicit UTF16String(const char* utf8);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // Points at characters someone else keeps alive; frees what it owned.
    void Borrow(const uint16_t* characters, int count);
    void Clear();
    bool Empty() const { return length == 0; }
    bool Equals(const UTF16String& other) const;
};
