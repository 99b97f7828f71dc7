#pragma once
// The device's API levels: 1 to 5 are ES levels, 7 and above desktop ones; 5 and 15 ask for
// the highest of their kind rather than naming one version.

inline bool IsESLevelGLES(int level)
{
    return level >= 1 && level <= 5;
}

inline bool IsConcreteLevelGLES(int level)
{
    return (level >= 1 && level <= 4) || (level >= 7 && level <= 14);
}

// The level a device runs at: the one requested where it names a version, else level.
inline int ResolveLevelGLES(int level, int requested)
{
    return IsConcreteLevelGLES(requested) ? requested : level;
}
