#pragma once
// The player's process entry, shared by the shipped player and the test player:
// OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-record file]
// [-seed N] [-size WxH] [-pictures folder] [-audiowav file] [data folder].
// Prepares the platform and the engine's statics and hands control to the application
// loop with the application delegate, on a window when a display is there and headless
// otherwise (-batchmode: headless without graphics). The delegate starts the engine over
// the player data ("Data" beside the executable unless a folder is given) and runs frames
// until the game quits, the host ends the application (its quit, SIGTERM, SIGINT or SIGHUP)
// or N frames have run.
// Exit status: 0 after a clean run; 1 when the data cannot load or an output the run was
// asked for cannot be written (named); 2 for a command line it cannot take (a switch neither
// the player nor the engine reads among them).

// Registers what the executable adds to the shell's classes: the game's libraries and, in
// the test player, the test scenes' scripts.
typedef void (*PlayerLibraryRegistration)();

// Runs the player over the command line; answers the process's exit status.
int RunPlayer(int argc, char** argv, PlayerLibraryRegistration registerLibraries);
