/*
 * Copies a document's paper settings into a plain record, and reaches the printing module through
 * its one exported entry, looked up by name.
 */
#include "Printing.h"

#include "NMADoc.h"
#include "ProgramModule.h"

namespace neumora {
namespace {

const QString& ModuleName()
{
    static const QString name = QStringLiteral(NEUMORA_PRINTING_MODULE_NAME);
    return name;
}

} // namespace

PagePaper PaperOfDocument(const CNMADoc& doc)
{
    const tagDocSettings& s = doc.m_settings;
    PagePaper paper;
    paper.paperSize = s.m_nPaperSize;
    paper.orientation = s.m_nOrientation;
    paper.margins = QMargins(s.m_rcMargins.left, s.m_rcMargins.top, s.m_rcMargins.right, s.m_rcMargins.bottom);
    paper.page = s.PageSize();
    return paper;
}

IPrinting* Printing(QString* error)
{
    using EntryFunction = IPrinting* (*)();
    // The entry's name and signature must match the module's extern "C" function; the cast is not
    // checked by the compiler.
    const auto entry = reinterpret_cast<EntryFunction>(
        ProgramModuleEntry(ModuleName(), "NeumoraPrinting", QStringLiteral("Printing"), error));
    // The object returned is a static of the module, so callers must not delete it.
    return entry ? entry() : nullptr;
}

bool PrintingLoaded()
{
    return ProgramModuleLoaded(ModuleName());
}

} // namespace neumora
