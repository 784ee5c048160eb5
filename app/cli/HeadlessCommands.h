#pragma once
// Commands that run without a window: they print or write files and return the process exit code.
#include <QString>

namespace neumora {

// Prints the chant file as JSON on stdout; 0, or 1 with the user-facing message on stderr.
int RunInfo(const QString& path);
// Writes the default document to path; 0, or 1 with the reason on stderr.
int RunNew(const QString& path);
// Draws the chant's page into OUT (.pdf, .svg or .png at dpi); 0, or 1 with the message.
int RunExport(const QString& path, const QString& out, int dpi);

} // namespace neumora
