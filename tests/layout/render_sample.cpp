// Draws a sample chant with every kind of record onto a PNG, for looking at the page by eye:
//   render_sample OUT.png [dpi [band|screen|-] [left top width height]]
#include "ChantFont.h"
#include "ChantPage.h"
#include "NMADoc.h"
#include "NMAView.h"
#include "PagePainting.h"
#include "RawFontSource.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <memory>

// Builds one chant in memory, then renders it by one of two routes. The word "screen" opens a real
// view and grabs its viewport; otherwise a page is laid out and painted onto an image at the
// requested dpi, cropped if asked, and saved. Exit status is 2 for a missing file name and 1 when
// the font cannot be loaded or the image cannot be saved.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CFontSource::Install(std::make_unique<CRawFontSource>());
    if (argc < 2) {
        QTextStream(stderr) << "usage: render_sample OUT.png [dpi]\n";
        return 2;
    }
    QString error;
    if (!neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    const int dpi = argc > 2 ? QString(argv[2]).toInt() : 150;

    CNMADoc doc;
    CNotation& n = doc.m_notation;
    // Inserting at the current count appends, so the order of the calls below is the order of the
    // chant.
    auto add = [&n](char glyph, int step, int flags = 0, int part = CP_SINGLE) {
        tagNoteDef note;
        note.glyph = glyph;
        note.step = step;
        note.flags = flags;
        note.complexPart = part;
        n.InsertNote(n.m_nCount, note);
    };
    // A phrase of single notes with their marks, a clivis and a torculus, accidentals, the pausas.
    add(GLYPH_PUNCTUM, 0);
    add(GLYPH_PUNCTUM, 1, NF_EPISEMA_UPPER);
    add(GLYPH_PUNCTUM, 2, NF_ICTUS);
    // CP_FIRST and CP_LAST join two records into one neume, here step 3 falling to step 2.
    add(GLYPH_PUNCTUM, 3, 0, CP_FIRST);
    add(GLYPH_PUNCTUM, 2, 0, CP_LAST);
    add(GLYPH_PAUSA_MINIMA, 0);
    add(GLYPH_FLAT, -1);
    add(GLYPH_PUNCTUM, -1);
    add(GLYPH_NATURAL, -1);
    add(GLYPH_PUNCTUM, -1, NF_DOT);
    add(GLYPH_PAUSA_MINOR, 0);
    add(GLYPH_QUILISMA, 1);
    add(GLYPH_RHOMBUS, 0);
    add(GLYPH_RHOMBUS, -1);
    add(GLYPH_LIQUESCENT, -2);
    add(GLYPH_PORRECTUS, 1);
    add(GLYPH_RECITATION, 3);
    add(GLYPH_HOLLOW_PUNCTUM, 2, NF_EPISEMA_LOWER);
    add(GLYPH_PUNCTUM, 0, NF_VEPISEMA_FRONT | NF_VEPISEMA_FRONT_LONG);
    add(GLYPH_PUNCTUM, 1, NF_VEPISEMA_BACK | NF_VEPISEMA_BACK_LONG);
    add(GLYPH_PAUSA_MAJOR, 0);
    add(GLYPH_PUNCTUM, 4, NF_DOT);   // upper ledger
    add(GLYPH_PUNCTUM, -6);          // lower ledger
    add(GLYPH_PUNCTUM, 5);           // above the range
    add(GLYPH_PUNCTUM, -8);          // below the range
    add(GLYPH_SPACER, 0);
    add(GLYPH_PUNCTUM, 0, NF_MARK);
    add(GLYPH_PAUSA_MAXIMA, 0);
    add(GLYPH_CLEF_FA, 9);
    // Steps run from -3 to 5 and take nine different values before repeating: i = 0, 1, 2 give -3,
    // 2, -2. In each four notes the second and third form a pair, and every seventh note, from the
    // first, has a dot.
    for (int i = 0; i < 60; ++i)
        add(GLYPH_PUNCTUM, (i * 5) % 9 - 3, i % 7 == 0 ? NF_DOT : 0, i % 4 == 1 ? CP_FIRST : i % 4 == 2 ? CP_LAST : CP_SINGLE);
    add(GLYPH_PAUSA_MAXIMA, 0);
    n.Layout();

    // This route returns by itself, so the dpi and the crop numbers have no effect on it.
    if (argc > 3 && QString(argv[3]) == "screen") {
        // The view as the screen shows it, with every overlay.
        CNMAView view(&doc);
        CChantPage& p = view.Page();
        p.m_bShowGrid = p.m_bShowStaffRects = p.m_bShowOrigins = p.m_bShowNoteRects = 1;
        view.Editor().m_bSelection = 1;
        view.Editor().m_rcSelection = tagRect{p.m_lines[0].rcNotes.left + 40, p.m_lines[0].rcStaff.top,
                                              p.m_lines[0].rcNotes.left + 90, p.m_lines[0].rcStaff.bottom};
        view.resize(900, 500);
        view.show();
        // The queued show, resize and paint events are handled before the viewport is grabbed.
        app.processEvents();
        return view.viewport()->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }

    CChantPage page(&doc);
    page.LayoutPage();
    const QSize size = page.PageSizeOnDevice(dpi, dpi);
    QImage image(size, QImage::Format_RGB32);
    // Qt stores resolution per metre and an inch is 0.0254 m, so 150 dpi becomes 5906.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const tagRect band{page.m_lines[0].rcNotes.left + 40, page.m_lines[0].rcStaff.top,
                       page.m_lines[0].rcNotes.left + 90, page.m_lines[0].rcStaff.bottom};
    // Any third argument but "band" paints without a selection, so "-" can hold the place before
    // crop numbers.
    PaintChantPage(page, painter, {}, argc > 3 && QString(argv[3]) == "band" ? &band : nullptr);
    // The painter must let go of the image before the crop replaces it.
    painter.end();
    // An optional part of the page, in layout units: left top width height (top counted downward).
    if (argc > 7) {
        // Layout units are hundredths of an inch: at 150 dpi k is 1.5, and a width of 200 is cut
        // as 300 pixels.
        const double k = dpi / 100.0;
        image = image.copy(QRect(int(QString(argv[4]).toInt() * k), int(QString(argv[5]).toInt() * k),
                                 int(QString(argv[6]).toInt() * k), int(QString(argv[7]).toInt() * k)));
    }
    // With no format given, Qt picks it from the file name's suffix.
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "cannot write " << argv[1] << "\n";
        return 1;
    }
    QTextStream(stdout) << "lines " << page.m_nLines << ", m " << page.NoteScale() << ", clefWidth "
                        << page.m_metrics.clefWidth << ", initialColumn " << page.m_metrics.initialColumn
                        << ", titleHeight " << page.m_metrics.titleHeight << ", lyricHeight "
                        << page.m_metrics.lyricHeight << "\n";
    return 0;
}
