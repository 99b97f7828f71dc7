#pragma once
// The engine's one capability record, filled by the device at creation. Only the fields the
// device layer itself reads are here; the rest join with their users.

struct GraphicsCaps
{
    // The back end fills it; 0 until then.
    int maxRenderTextureSize = 0;
    // Immediate-mode geometry goes through the dynamic VBO instead of its own vertex buffer.
    bool useDynamicVBOForImmediate = false;
    // The device draws quads itself; otherwise quads are drawn as triangle lists.
    bool hasNativeQuads = false;
};

GraphicsCaps& GetGraphicsCaps();
