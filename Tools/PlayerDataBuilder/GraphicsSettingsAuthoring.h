#pragma once
// The graphics settings the player data ships: the deferred loops' light shaders, referenced
// among the built-in resources.
class GraphicsSettings;
class ScriptMapper;

// The light pre-pass's and the deferred shading path's shaders, as the mapper (filled with the
// built-in shaders' stand-ins) names them; a name the mapper lacks leaves its path unset.
void AuthorGraphicsSettings(GraphicsSettings& settings, const ScriptMapper& builtinShaders);
