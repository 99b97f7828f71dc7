#include "Runtime/Graphics/ProceduralGenerationWorker.h"
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialPacking.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/ProceduralTexture.h"

namespace
{
struct OutputSink
{
    ProceduralWorkRecord* record;
    ptkGeneratorContext* context;
};

// Each generated output goes to every texture of the material showing it; the rest is freed.
void TakeOutput(uint32_t uid, const GeneratedOutput& output, void* user)
{
    OutputSink& sink = *static_cast<OutputSink*>(user);
    ProceduralTexture* target = nullptr;
    for (ProceduralTexture* texture : sink.record->material->GetTextureObjects())
        if (texture && texture->GetLinkedUID() == uid && !sink.record->outputs.count(texture))
        {
            target = texture;
            break;
        }
    if (target)
        sink.record->outputs[target] = output;
    else
        ptkFreePixels(sink.context, output.pixels);
}
} // namespace

ProceduralGenerationWorker::ProceduralGenerationWorker(ProceduralMaterialSystem& system) : m_System(system)
{
    m_Thread.SetName("SubstanceWorker");
}

ProceduralGenerationWorker::~ProceduralGenerationWorker()
{
    Stop();
}

void ProceduralGenerationWorker::Start()
{
    if (!m_Thread.IsRunning())
        m_Thread.Run(&ThreadEntry, this);
}

void ProceduralGenerationWorker::Stop()
{
    if (!m_Thread.IsRunning())
        return;
    m_Thread.SignalQuit();
    // The thread may be asleep on the semaphore: one more signal gets it out.
    m_System.GetWakeSemaphore().Signal();
    m_Thread.WaitForExit(false);
    // The system keeps the guard of the last job's material: it must not outlive this worker.
    m_System.SetActiveMaterial(nullptr, nullptr);
}

void* ProceduralGenerationWorker::ThreadEntry(void* self)
{
    ProceduralGenerationWorker& worker = *static_cast<ProceduralGenerationWorker*>(self);
    for (;;)
    {
        worker.m_System.GetWakeSemaphore().WaitForSignal();
        if (worker.m_Thread.IsQuitSignaled())
            break;
        worker.m_System.TakeWake();
        worker.RunOnce();
    }
    return nullptr;
}

void ProceduralGenerationWorker::RunOnce()
{
    PackWaitingMaterials();
    while (ProceduralWorkRecord* record = m_System.BeginNextJob())
    {
        {
            Mutex::AutoLock active(m_ActiveMaterialLock);
            m_System.SetActiveMaterial(record->material, &m_ActiveMaterialLock);
        }
        Generate(*record);
        {
            Mutex::AutoLock active(m_ActiveMaterialLock);
            m_System.SetActiveMaterial(nullptr, &m_ActiveMaterialLock);
        }
        m_System.FinishCurrentJob();
    }
}

void ProceduralGenerationWorker::PackWaitingMaterials()
{
    // The removal lock keeps the taken materials alive until their requests are queued.
    Mutex::AutoLock removal(m_System.GetRemovalLock());
    std::vector<ProceduralMaterial*> materials;
    m_System.TakeMaterialsToInitialize(materials);
    if (materials.empty())
        return;
    {
        Mutex::AutoLock inputs(ProceduralMaterialInputsLock());
        PackSubstances(materials);
    }
    for (ProceduralMaterial* material : materials)
        if (material->GetGeneratorHandle() && !material->HasFlag(kProceduralRemoved))
            m_System.RequestGeneration(material);
    m_System.FinishInitialization(materials);
}

void ProceduralGenerationWorker::Generate(ProceduralWorkRecord& record)
{
    ProceduralMaterial& material = *record.material;
    // Inputs first, then the generator: the order every thread takes them in.
    Mutex::AutoLock inputs(ProceduralMaterialInputsLock());
    Mutex::AutoLock generator(ProceduralGeneratorLock());
    if (material.HasFlag(kProceduralBroken) || material.HasFlag(kProceduralRemoved))
        return;
    for (const auto& change : record.inputChanges)
        material.SetInputValue(change.first, change.second);
    // A change of a constant size or seed may have packed the material again.
    ptkGeneratorHandle* handle = material.GetGeneratorHandle();
    if (!handle)
        return;
    for (SubstanceInput& input : material.GetInputs())
    {
        if (!(input.flags & (kSubstanceInputChanged | kSubstanceInputMustSend)))
            continue;
        if (GetSubstanceComponentCount(input.internalType) > 0)
            ptkSetGeneratorInput(handle, input.linkedIdentifier, input.value.scalar);
        input.flags &= ~uint32_t(kSubstanceInputChanged | kSubstanceInputMustSend);
    }
    OutputSink sink = {&record, m_System.GetSubstanceContext()};
    ptkGenerate(handle, &TakeOutput, &sink);
}
