#pragma once
// The shell's check for its own programming errors: a failed check is logged as an
// assertion with its fixed text, and the caller carries on where it can.

// True when the condition holds; otherwise logs "Assertion failed: <text>" and returns false.
bool ShellAssert(bool condition, const char* text);
