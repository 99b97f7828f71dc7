#pragma once
// The engine's one capability record, filled by the device at creation. Only the fields the
// device layer itself reads are here; the rest join with their users.

struct GraphicsCaps
{
    // The back end fills it; 0 until then.
    int maxRenderTextureSize = 0;
};

GraphicsCaps& GetGraphicsCaps();
