#pragma once
// A game script of the builder's test scenes that instantiates a prefab field at Start and
// logs what it made, so that a player run shows a prefab asset coming to life.
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
// Logs "PrefabSpawner: <name>, active <yes|no>, children <n>, own target <yes|no>" for each
// of count instances; "own target" tells whether the instance's FieldReport points into the
// instance rather than into the prefab. Logs "PrefabSpawner: no prefab" without one. Then
// loads the scene of build index nextLevel, if there is one.
class PrefabSpawner final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PrefabSpawner)
public:
    void Start();

    Ref<OrvexEngine::GameObject> prefab;
    int32_t count = 1;
    int32_t nextLevel = -1;
};
} // namespace Game
