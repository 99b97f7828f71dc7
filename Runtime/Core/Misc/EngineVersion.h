#pragma once
// The engine's version text: printed at start-up, sent with web requests, stored in the
// files and player data the engine writes and expected in those it reads.
#define ORVEX_ENGINE_VERSION "5.1.0p1"
