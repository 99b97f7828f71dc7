#pragma once
// The marker on the in-level panel, found as the scene's singleton of its type.
#include "Game/Flow/Utilities/Singleton.h"

namespace Game
{
class PanelIngame : public Singleton<PanelIngame>
{
    ORVEX_SCRIPT_CLASS_BODY(PanelIngame)
};
} // namespace Game
