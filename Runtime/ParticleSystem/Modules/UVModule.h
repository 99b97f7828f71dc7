#pragma once
// Texture-sheet animation: a sheet position in 0..1 per drawn particle, from its age, which the
// renderer turns into a tile of a tilesX by tilesY grid read row by row from the top.
#include <cstddef>
#include <cstdint>
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleArrays;

class UVModule : public ParticleSystemModule
{
public:
    enum AnimationType
    {
        kWholeSheet = 0,
        kSingleRow = 1,
    };

    UVModule() : ParticleSystemModule(false) {}

    void Update(const ParticleArrays& particles, float* sheetFrames, size_t from, size_t to) const;
    void GetTiles(int& outTilesX, int& outTilesY) const
    {
        outTilesX = tilesX;
        outTilesY = tilesY;
    }
    void CheckConsistency();

    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = kWholeSheet;
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
};
