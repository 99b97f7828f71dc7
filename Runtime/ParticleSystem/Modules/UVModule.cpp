#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include <algorithm>
#include <cmath>
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

namespace
{
// The largest float below 1.
constexpr float kLastBelowOne = 0.99999994f;
} // namespace

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, int32_t(kWholeSheet), int32_t(kSingleRow));
    tilesX = std::max(1, tilesX);
    tilesY = std::max(1, tilesY);
    // Truncation of a NaN or a huge value is undefined; both fall to one cycle.
    const float whole = std::trunc(cycles);
    cycles = whole > 1.0f && whole < 2147483647.0f ? whole : 1.0f;
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = frameOverTime.scalar > 0.0f ? std::min(1.0f, frameOverTime.scalar) : 0.0f;
    frameOverTime.BuildFastCurves();
}

void UVModule::Update(const ParticleArrays& p, float* sheetFrames, size_t from, size_t to) const
{
    if (animationType != kWholeSheet && animationType != kSingleRow)
        return;
    const float rowSize = (1.0f / (float(tilesX) * float(tilesY))) * float(tilesX);
    const float fixedRowStart = std::floor(float(tilesY) * (rowSize * float(rowIndex))) * rowSize;
    for (size_t i = from; i < to; ++i)
    {
        const float r1 = ParticleStreamFloat(p.randomSeed[i], ParticleSeedOffset::kUVFrame);
        const float v = frameOverTime.minMaxState == kMMCScalar ? frameOverTime.scalar
                                                                : frameOverTime.Evaluate(NormalisedAge(p, i), r1);
        const float x = v * cycles;
        float f = x - std::floor(x);
        // A NaN curve value must not pick a tile outside the sheet.
        if (!(f >= 0.0f && f < 1.0f))
            f = 0.0f;
        if (animationType == kWholeSheet)
        {
            sheetFrames[i] = f;
            continue;
        }
        float rowStart = fixedRowStart;
        if (randomRow)
        {
            const float r2 = ParticleStreamFloat(p.randomSeed[i], ParticleSeedOffset::kUVRandomRow);
            // A draw of exactly 1 would name the row below the last.
            rowStart = std::min(std::floor(float(tilesY) * r2), float(tilesY - 1)) * rowSize;
        }
        // With tile counts near the float's precision the last row's start rounds up to 1.
        const float frame = (1.0f - f) * rowStart + f * (rowStart + rowSize);
        sheetFrames[i] = frame < 1.0f ? frame : kLastBelowOne;
    }
}
