// Clears a part of the target by drawing a quad in the clear colour (its vertex colour) at the
// far plane. Pass n clears what the bits of n say: 1 colour, 2 depth, 4 stencil.
Shader "Hidden/Internal-Clear" {
    SubShader {
        // nothing
        Pass { ColorMask 0 ZWrite Off ZTest Always Cull Off
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // colour
        Pass { ColorMask RGBA ZWrite Off ZTest Always Cull Off
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // depth
        Pass { ColorMask 0 ZWrite On ZTest Always Cull Off
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // colour, depth
        Pass { ColorMask RGBA ZWrite On ZTest Always Cull Off
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // stencil
        Pass { ColorMask 0 ZWrite Off ZTest Always Cull Off Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // colour, stencil
        Pass { ColorMask RGBA ZWrite Off ZTest Always Cull Off Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // depth, stencil
        Pass { ColorMask 0 ZWrite On ZTest Always Cull Off Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
        // colour, depth, stencil
        Pass { ColorMask RGBA ZWrite On ZTest Always Cull Off Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "Vertex", vertex Bind "Color", color } }
    }
    Fallback Off
}
