#pragma once
// What every export of a chant's pages shares, whatever draws them: the result the user is told, the
// refusal of pages that cannot be exported, and the file written beside its destination and renamed
// into place, so that a failed export leaves the file that was there. Qt Core alone.
#include "PictureFormat.h"

#include <QString>

#include <functional>

class CChantPage;
class QIODevice;

namespace neumora {

struct ExportResult {
    bool ok = false;
    QString message; // for the user, when not ok
};

// Why the laid-out chant's pages cannot be exported to out (a format its name does not give, a
// damaged chant, an empty page); ok when they can.
ExportResult CheckPagesExport(const CChantPage& page, const QString& out);

// Writes the file out with write, which writes into the device and says how it went (its message
// the reason alone, or none for the device's own): out is replaced only when all of it was written,
// else the message names it.
ExportResult WriteExportFile(const QString& out, const std::function<ExportResult(QIODevice&)>& write);

} // namespace neumora
