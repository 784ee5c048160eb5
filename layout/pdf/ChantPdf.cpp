/*
 * Draws each wanted page through a CPdfDC of its own into one shared document, and writes that
 * document out only when all the pages succeeded.
 */
#include "ChantPdf.h"

#include "ChantPage.h"
#include "NMADoc.h"
#include "PdfDC.h"

#include <QIODevice>

bool DrawChantPdf(CChantPage& page, CPdfDocument& pdf, int onePage, const QString& producer, QString* error)
{
    const CNMADoc& doc = *page.GetDocument();
    pdf.SetInfo({doc.m_notation.m_strTitle, QStringLiteral("Neumora"), producer, QDateTime::currentDateTimeUtc()});
    // Hundredths of an inch to points.
    const QSizeF points(doc.m_settings.m_nPageWidth * 0.72, doc.m_settings.m_nPageHeight * 0.72);
    // A half-open range: onePage 2 gives 2 to 3, one page.
    const int first = onePage < 0 ? 0 : onePage, end = onePage < 0 ? page.PageCount() : onePage + 1;
    for (int p = first; p < end; ++p) {
        CPdfDC dc(pdf, kPdfDrawingDpi, points);
        page.PrepareDC(dc);
        page.DrawPage(dc, nullptr, p);
        // Faces are looked up while text is queued, so an error is known before EndPage flushes
        // the last run, and the failing page is not added.
        if (!dc.Error().isEmpty()) {
            *error = dc.Error();
            return false;
        }
        dc.EndPage();
    }
    return true;
}

bool WriteChantPdf(CChantPage& page, QIODevice& out, int onePage, const QString& producer, QString* error)
{
    CPdfDocument pdf;
    if (!DrawChantPdf(page, pdf, onePage, producer, error))
        return false;
    if (!pdf.Write(out)) {
        *error = out.errorString().isEmpty() ? QStringLiteral("the file could not be written") : out.errorString();
        return false;
    }
    return true;
}
