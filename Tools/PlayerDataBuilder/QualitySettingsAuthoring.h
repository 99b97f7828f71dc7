#pragma once
// The quality settings the player data ships: the six standard levels, none of them with
// multisampling, so that every level draws the builder's scenes pixel for pixel.
class QualitySettings;

void AuthorQualitySettings(QualitySettings& settings);
