#pragma once
// The shell's process-wide flags: the system-version checks made at start-up and the
// states the delegate, the frame timer and the views share. Main thread only.

struct ShellState
{
    // The system version is at least "7.0", "8.0", "8.1".
    bool osAtLeast70 = false;
    bool osAtLeast80 = false;
    bool osAtLeast81 = false;
    // The game interface is up (set by showGameUI); before it the life-cycle handlers
    // leave the engine alone.
    bool applicationReady = false;
    bool startScheduled = false;
    // Between resigning and regaining active: no repaints, no presents.
    bool inactive = false;
    bool graphicsInitialized = false;
    // Frames that must render without presenting.
    bool presentSuppressed = false;
};

ShellState& GetShellState();
// Back to the start values (tests).
void ResetShellState();
// Sets the three version flags from the host's system version.
void CheckSystemVersion();
