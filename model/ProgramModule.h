#pragma once
// The program's own modules: shared libraries loaded when a feature is first used (the built-in
// synthesizer, MIDI), so that a start which never uses it does not load the libraries it brings.
#include <QString>
#include <QtGlobal>

namespace neumora {

// The function `symbol` of the module file `name` (libneumora_synth.so), found beside the
// program, in the installation's lib/neumora (also under another prefix) or in the build tree;
// null with the reason in *error. A module stays loaded for the rest of the run: what it made
// runs its code until it goes.
QFunctionPointer ResolveProgramModule(const QString& name, const char* symbol, QString* error);

} // namespace neumora
