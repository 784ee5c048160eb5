// The folder the last file dialog was left in, kept under "Settings/Last Folder": where the next
// Open, Save As or Export dialog starts when the chant has no folder of its own.
#pragma once

class QSettings;
class QString;

namespace neumora {

// The stored folder; an empty text when none is stored, or what is stored is not (or no longer)
// a folder named from the root: a relative name would depend on where the program was started.
QString ReadLastFolder(const QSettings& settings);

// Keeps the folder of path, a file chosen in a dialog.
void RememberLastFolder(QSettings& settings, const QString& path);

} // namespace neumora
