#pragma once
// The natives of OrvexEngine.Gizmos: gizmos are never drawn in the player, so each returns at
// once and touches nothing.
void RegisterGizmosNatives();
