#pragma once
// The natives behind the engine object classes of the script API.
void RegisterEngineObjectBindings();
