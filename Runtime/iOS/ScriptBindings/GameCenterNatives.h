#pragma once
// The natives of the scripting API's game service platform and its leaderboard requests,
// over the shell's game service bridge; registering them also installs the scripting side
// through which the bridge delivers its results (GameCenterEntryPoints.h).
void RegisterGameCenterNatives();
