// The entry of the synthesizer's module: the program loads it, and FluidSynth with the libraries
// it brings, only when a chant is first played through the built-in synthesizer.
#include "FluidSynthOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT CNoteSink* NeumoraOpenSynthesizer(QString* error)
{
    return CFluidSynthOutput::Open(error).release();
}
