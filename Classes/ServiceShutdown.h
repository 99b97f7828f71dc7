#pragma once
// The end of the platform services' answers, before the engine is torn down (termination and
// a script's quit). The game service answers from a thread of its own: it takes no more
// requests, its thread ends and what it has not answered yet is dropped; the answers it had
// already handed to the main queue run now, on the main thread, while the engine stands.
// Requests those make are dropped, so no answer reaches the engine after this.

void StopServiceAnswers();
