#pragma once
// Small probe sets built in code, as the tests need them.
#include "Runtime/GI/LightProbes.h"

// One tetrahedron: probes on the three unit axes and at the origin, so the weights of a
// position inside are its coordinates and one minus their sum. Probe i's constant red
// coefficient is i + 1.
inline LightProbes& Tetrahedron(LightProbes& probes)
{
    probes.positions.push_back(Vector3f(1, 0, 0));
    probes.positions.push_back(Vector3f(0, 1, 0));
    probes.positions.push_back(Vector3f(0, 0, 1));
    probes.positions.push_back(Vector3f(0, 0, 0));
    LightProbeCell cell;
    cell.indices[0] = 0, cell.indices[1] = 1, cell.indices[2] = 2, cell.indices[3] = 3;
    cell.matrix[0] = cell.matrix[4] = cell.matrix[8] = 1.0f;
    probes.cells.push_back(cell);
    for (int i = 0; i < 4; ++i)
    {
        SphericalHarmonicsL2 sh;
        sh.Clear();
        sh.sh[0] = float(i + 1);
        sh.sh[9] = float(10 * (i + 1));
        probes.bakedCoefficients.push_back(sh);
    }
    return probes;
}
