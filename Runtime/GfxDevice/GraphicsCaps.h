#pragma once
// The engine's one capability record, filled by the device at creation. Only the fields the
// device layer itself reads are here; the rest join with their users.

struct GraphicsCaps
{
    // The back end fills it; 0 until then.
    int maxRenderTextureSize = 0;
    // The OpenGL or OpenGL ES level in use: 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4-5 ES 3.1 with the
    // extension pack, 7 and above desktop core (12 and above desktop 4.x); 0 for other APIs.
    int glesLevel = 0;
    // A desktop context that also takes the ES programs of that version.
    bool glesCompatibleES20 = false;
    bool glesCompatibleES30 = false;
    bool glesCompatibleES31 = false;
    // Immediate-mode geometry goes through the dynamic VBO instead of its own vertex buffer.
    bool useDynamicVBOForImmediate = false;
    // The device draws quads itself; otherwise quads are drawn as triangle lists.
    bool hasNativeQuads = false;
};

GraphicsCaps& GetGraphicsCaps();
