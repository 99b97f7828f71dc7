#pragma once
// The player preferences' storage step: what scripts set is written to the store's file.
class PlayerPrefs
{
public:
    // Writes the standard store; a failure is logged and answers false.
    static bool Sync();
};
