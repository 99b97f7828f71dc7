#pragma once
// Turns the particles of a system (and of its renderer-less descendants) into geometry and
// draws it through the device: quads in view space from chunks of the dynamic buffer, or one
// copy of a mesh per particle.
#include <cstddef>

class ChannelAssigns;
class ParticleArrays;
class ParticleSystem;
class ParticleSystemRenderer;
struct ParticleQuadVertex;
struct ParticleRenderArrays;
struct RendererBatchNode;

// Draws total particles (CountParticlesToDraw) in chunks, or with an output only writes their
// quads there for a batch to draw.
void DrawParticles(ParticleSystem& system, const ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                   ParticleQuadVertex* output, size_t total);
// Draws the renderers of count nodes, total particles together, from one chunk.
void DrawParticleBatch(const RendererBatchNode* nodes, int count, size_t total, const ChannelAssigns& channels);
// Copies the particles of system and its renderer-less descendants into target from count on,
// in world space, and evaluates their render values.
void GatherParticles(size_t& count, ParticleArrays& target, ParticleRenderArrays& renderArrays,
                     const ParticleSystem& system, bool isRoot, bool withAxisOfRotation);
// Makes system and its renderer-less descendants keep each particle's rotation axis.
void PrepareAxisOfRotation(ParticleSystem& system, bool isRoot);
// The system whose renderer a batch node names, or null.
ParticleSystem* GetParticleSystemOfNode(const RendererBatchNode& node);
