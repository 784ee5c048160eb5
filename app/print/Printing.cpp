#include "Printing.h"

#include "NMADoc.h"
#include "ProgramModule.h"

namespace neumora {
namespace {

using EntryFunction = IPrinting* (*)();

struct Module {
    IPrinting* printing = nullptr;
    QString error;
};

const Module& LoadModule()
{
    static const Module module = [] {
        Module m;
        QString reason;
        if (auto entry = reinterpret_cast<EntryFunction>(
                ResolveProgramModule(QStringLiteral(NEUMORA_PRINTING_MODULE_NAME), "NeumoraPrinting", &reason)))
            m.printing = entry();
        else
            m.error = QStringLiteral("Printing cannot be loaded: %1").arg(reason);
        return m;
    }();
    return module;
}

bool g_loaded = false;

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
    const Module& module = LoadModule();
    g_loaded = module.printing != nullptr;
    if (!module.printing && error)
        *error = module.error;
    return module.printing;
}

bool PrintingLoaded()
{
    return g_loaded;
}

} // namespace neumora
