#pragma once
// The web requests of the scripting API's matchmaking client over the engine's download:
// the form fields URL-encoded as a form posts them, with the form's content type and
// "Accept: application/json".
void RegisterMatchmakingNatives();
