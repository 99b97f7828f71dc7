#pragma once

// A failure that ends the run (a data file that cannot load, an output that cannot be
// written): the message is logged, the player quits at the end of the frame and the process
// exits with the code. The first failure asked for wins; later ones are logged only.
void EndPlayerWithError(int exitCode, const char* message);
// 0 until a failure asked to end the run.
int GetPlayerExitCode();
// Forgets a recorded failure (a player run or a test starting afresh).
void ResetPlayerExitStatus();
