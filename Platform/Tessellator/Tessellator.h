#pragma once
// The polygon tessellator's C entry points and constants, as the installed shared library
// exports them (its package ships no header). Only what the engine calls is declared.

extern "C" {

typedef float TESSreal;
typedef int TESSindex;
typedef struct TESStesselator TESStesselator;
typedef struct TESSalloc TESSalloc;

enum TessWindingRule
{
    TESS_WINDING_ODD = 0,
    TESS_WINDING_NONZERO = 1,
    TESS_WINDING_POSITIVE = 2,
    TESS_WINDING_NEGATIVE = 3,
    TESS_WINDING_ABS_GEQ_TWO = 4,
};

enum TessElementType
{
    // Separate polygons of at most polySize corners each, unused corners TESS_UNDEF.
    TESS_POLYGONS = 0,
    TESS_CONNECTED_POLYGONS = 1,
    TESS_BOUNDARY_CONTOURS = 2,
};

#define TESS_UNDEF (~(TESSindex)0)

// A null allocator selects the library's default (the C heap).
TESStesselator* tessNewTess(TESSalloc* alloc);
void tessDeleteTess(TESStesselator* tess);
// size: coordinates per vertex (2 or 3); stride in bytes between vertices.
void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count);
// 1 on success, 0 on failure (out of memory or bad input). normal may be null.
int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const TESSreal* normal);
int tessGetVertexCount(TESStesselator* tess);
const TESSreal* tessGetVertices(TESStesselator* tess);
int tessGetElementCount(TESStesselator* tess);
const TESSindex* tessGetElements(TESStesselator* tess);
}
