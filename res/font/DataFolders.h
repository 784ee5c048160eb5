// Where the program finds the files it ships with (the chant font, the user guide).
#pragma once

#include <QStringList>

namespace neumora {

// Beside the executable (the build tree), the data folder of the prefix the program was
// installed under, then the folder it was configured for. Only absolute folders: a relative
// one would resolve against the current directory, where anyone could plant a file.
QStringList ProgramDataFolders();

} // namespace neumora
