#pragma once
// The shell's process-wide flags: the system-version checks made at start-up and the
// states the delegate, the frame timer and the views share. Set on the main thread.
#include <atomic>

// A flag the render thread reads (a threaded device presents there) while the main thread
// sets it.
class SharedFlag
{
public:
    SharedFlag(bool value = false) : m_Value(value) {}
    SharedFlag(const SharedFlag& other) : m_Value(bool(other)) {}
    SharedFlag& operator=(const SharedFlag& other) { return *this = bool(other); }
    SharedFlag& operator=(bool value)
    {
        m_Value.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator bool() const { return m_Value.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_Value;
};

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
    SharedFlag inactive = false;
    bool graphicsInitialized = false;
    // Frames that must render without presenting.
    SharedFlag presentSuppressed = false;
};

ShellState& GetShellState();
// Back to the start values (tests).
void ResetShellState();
// Sets the three version flags from the host's system version.
void CheckSystemVersion();
