#pragma once
// The platform's assertion handler: programming errors of the shell are reported with a
// fixed text and the caller goes on (nothing here ends the process).

// Prints "Assertion failure: <text>" to standard error and counts it.
void HostAssertionFailure(const char* text);
// Failures reported since the process started; tests compare counts before and after.
int HostAssertionFailureCount();
