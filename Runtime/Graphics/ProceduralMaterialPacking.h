#pragma once
// Packing procedural materials into kit generators: their package assemblies pushed into
// one linker, every output shuffled into the format its texture needs, the outputs
// selected, one binary linked and a generator made from it. Materials packed together
// share one PackedSubstance.
#include <cstddef>
#include <cstdint>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;
class Mutex;
struct SubstanceInput;
struct ptkLinkerHandle;
struct ptkGeneratorHandle;

struct PackedSubstance
{
    const void* linkedBinary = nullptr;
    size_t linkedBinaryLength = 0;
    bool binaryInPackage = false; // the package's stored copy: never freed here
    ptkGeneratorHandle* generator = nullptr;
    int32_t referenceCount = 0;
};

// Every material that cannot be packed gets flag 0x800. One packing runs at a time.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
int ShuffleOutputs(ptkLinkerHandle* linker, const std::vector<ProceduralTexture*>& outputs,
                   std::vector<SubstanceInput>& inputs);
void OnLinkerUIDChanged(uint32_t kind, uint32_t oldUID, uint32_t newUID);
// Held by every packing; the worker holds it around each generation too, so a repack never
// replaces a generator the worker is using.
Mutex& ProceduralGeneratorLock();
// A change of "$outputsize" or "$randomseed" of a material that had them as constants:
// waits until no generation uses a generator, then packs the material alone.
void RepackAlone(ProceduralMaterial& material);
// Frees a record whose last material let go of it (generator, copied binary, the record).
void FreePackedSubstance(PackedSubstance* packed);
