#pragma once
// What the more-games manager asks of a back end, after set-up and before disposal.
#include "Services/iOS/Core/NativeBackend.h"

class MoreGamesBackend : public NativeBackend
{
public:
    virtual void DisplayMoreGames() = 0;
};
