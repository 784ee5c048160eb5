#pragma once
// The program's own modules: shared libraries loaded when a feature is first used (the built-in
// synthesizer, MIDI, printing), so that a start which never uses it does not load the libraries
// it brings.
#include <QString>
#include <QtGlobal>

namespace neumora {

// The entry function `symbol` of the module file `name` (libneumora_synth.so), found beside the
// program, in the installation's lib/neumora (also under another prefix) or in the build tree.
// Looked for once for the run, from any thread: later calls give the same function, or null with
// the same reason in *error ("`what` cannot be loaded: ..."). A module stays loaded for the rest
// of the run: what it made runs its code until it goes.
QFunctionPointer ProgramModuleEntry(const QString& name, const char* symbol, const QString& what, QString* error);

// Whether the module's entry has been found in this process (for the tests of a lazy start).
bool ProgramModuleLoaded(const QString& name);

} // namespace neumora
