// The chant as an object of other programs: the embedded item's storage, extent and picture, the
// picture on the clipboard and in a drag, the picture file kept beside the chant, and the embedded
// chant's own window with Update.
#include "AppTestSupport.h"

#include "ChantFont.h"

#include "Archive.h"
#include "ChantFile.h"
#include "ChantPage.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "NMAView.h"
#include "Commands.h"
#include "DocManager.h"
#include "LinkedPicture.h"
#include "MetaEdit.h"
#include "NMADoc.h"
#include "NMASrvrItem.h"
#include "PageDragHandle.h"
#include "PagePainting.h"
#include "PagePicture.h"
#include "PainterDC.h"
#include "RecordingDC.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// A file that cannot be opened reads as an empty array and does not fail the test by itself.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text content of an SVG, or a null string when it does not parse.
QString SvgText(const QByteArray& svg)
{
    // Pieces of text are joined without a separator. An XML error ends the loop, because atEnd()
    // then turns true, and the null string returned makes the callers' search for a title fail.
    QXmlStreamReader xml(svg);
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    }
    return xml.hasError() ? QString() : text;
}

// Pixels that differ between two pictures of one size by more than a faint edge would.
int DifferentPixels(const QImage& a, const QImage& b)
{
    // Grey values run from 0 to 255 and a pixel counts from a difference of 97. 200 against 110 is
    // let through as a soft edge, 200 against 100 is counted.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
    return n;
}

// Counts pixels darker than middle grey. The loops include the last row and column because QRect's
// bottom() and right() are the last pixels inside it: a width of 200 from 0 ends at 199. The area
// must lie within the image.
int Ink(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// The path points into the source tree, so tests that save have to work on a copy, as EmbedApp
// does.
QString Example()
{
    return QStringLiteral(NEUMORA_SOURCE_DIR "/examples/salve-regina.nma");
}

} // namespace

TEST(ServerItem, ExtentIsThePageInHundredthsOfAMillimetre)
{
    // Width and height are in hundredths of an inch, so each expected value is 25.4 times the
    // input: 850 gives 21590 and 1100 gives 27940. The 120 dpi case must equal the 96 dpi one.
    struct Case {
        int width, height, dpi;
        QSize himetric;
    };
    // The screen's resolution cancels out; an inch is 2540 whatever it is.
    for (const Case& c : {Case{850, 1100, 96, {21590, 27940}}, Case{1700, 1100, 96, {43180, 27940}},
             Case{850, 1100, 120, {21590, 27940}}, Case{350, 500, 96, {8890, 12700}}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(HundredthsOfInchToHimetric(QSize(c.width, c.height), c.dpi, c.dpi), c.himetric);
    }
    // A new document has a page of 850 by 1100, the first case of the table above, so the same
    // extent is expected from the item.
    CNMADoc doc;
    QSize size;
    ASSERT_TRUE(GetEmbeddedItem(doc)->OnGetExtent(DrawAspect::Content, size));
    EXPECT_EQ(size, QSize(21590, 27940));
    // Widened in place, the object tells its container the new size.
    doc.SetPageSize(1700, 1100);
    ASSERT_TRUE(GetEmbeddedItem(doc)->OnGetExtent(DrawAspect::Content, size));
    EXPECT_EQ(size, QSize(43180, 27940));
    // Only the content has an extent here. For the icon the call returns false, and size is not
    // looked at afterwards.
    EXPECT_FALSE(GetEmbeddedItem(doc)->OnGetExtent(DrawAspect::Icon, size));
}

TEST(ServerItem, TheEmbeddedItemStoresTheChantAndALinkedItemNothing)
{
    CNMADoc doc;
    doc.m_notation.m_strTitle = QStringLiteral("Ave Maria");
    CNMASrvrItem* embedded = GetEmbeddedItem(doc);
    EXPECT_EQ(GetEmbeddedItem(doc), embedded) << "one embedded item per document";
    EXPECT_FALSE(embedded->IsLinkedItem());

    QByteArray stored;
    CArchive out(&stored);
    ASSERT_TRUE(embedded->Serialize(out));
    // The object's storage is byte for byte the stream written for a chant file, so both can be
    // read by the same code.
    EXPECT_EQ(stored, WriteChantStream(doc));

    CNMADoc copy;
    // Serialize works in both directions, depending on the archive: one built on a byte array's
    // address collects output, one built on a view reads. The view does not own the bytes, so
    // stored must outlive it.
    CArchive in{QByteArrayView(stored)};
    ASSERT_TRUE(GetEmbeddedItem(copy)->Serialize(in));
    EXPECT_EQ(copy.m_notation.m_strTitle, QStringLiteral("Ave Maria"));

    // An item made directly on a document is a linked one; the one that GetEmbeddedItem returns is
    // not.
    CNMASrvrItem linked(&doc);
    EXPECT_TRUE(linked.IsLinkedItem());
    QByteArray linkStorage;
    CArchive linkOut(&linkStorage);
    ASSERT_TRUE(linked.Serialize(linkOut));
    EXPECT_TRUE(linkStorage.isEmpty());
    CArchive linkIn{QByteArrayView(stored)};
    ASSERT_TRUE(linked.Serialize(linkIn));
    // Serialize reports success for a linked item in both directions, so the untouched byte count
    // is what shows that nothing was consumed.
    EXPECT_EQ(linkIn.BytesLeft(), stored.size()) << "a linked item reads nothing";
}

TEST(ServerItem, DrawsNothingWithoutAView)
{
    // This document was made without an app or a window, so there is no laid-out page to draw.
    // Drawing then passes silently, while the request for picture data returns null and gives a
    // reason.
    CNMADoc doc;
    CRecordingDC dc;
    DrawEmbeddedObject(*GetEmbeddedItem(doc), dc, QRect(0, 0, 200, 300));
    EXPECT_TRUE(dc.Calls().empty());
    QString error;
    EXPECT_EQ(PagePictureMimeData(doc, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// Every test works on its own copy of the example chant in a temporary folder. SetUp does not
// start the app, so a test can either call Start, which opens the chant as an ordinary file, or
// use InitEmbedded. Page, TypeInTitle and Command need a running app first.
class EmbedApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        chant = files.Path(QStringLiteral("salve.nma"));
        ASSERT_TRUE(QFile::copy(Example(), chant));
    }
    void TearDown() override
    {
        // The app goes first, while the temporary folder still exists, and Settle then handles the
        // events it left behind. doc points to nothing valid after this.
        app.reset();
        Settle();
    }
    void Start()
    {
        app = StartApp({chant});
        ASSERT_TRUE(app);
        doc = ActiveDoc(*app);
        ASSERT_TRUE(doc);
    }
    // The page pointer is not checked here, so the chant's window must be open and laid out when
    // this is called.
    CChantPage& Page() { return *GetEmbeddedItem(*doc)->DrawingPage(); }
    // Types at the end of the title on the page, as the user does.
    void TypeInTitle(const QString& text)
    {
        // The editor is found by its content, the one whose text equals the document's title. The
        // search is repeated on each call because the title grows with every text typed.
        for (CMetaEdit* edit : app->MainFrame()->findChildren<CMetaEdit*>()) {
            if (edit->GetText() != doc->m_notation.m_strTitle)
                continue;
            edit->setFocus();
            // false moves the cursor to the end without selecting, so the typed text is appended
            // and does not replace the title.
            edit->end(false);
            QTest::keyClicks(edit, text);
            return;
        }
        ADD_FAILURE() << "no title editor";
    }
    QAction* Command(int id) { return app->MainFrame()->Commands().Action(id); }

    TempFiles files;
    QString chant;
    std::unique_ptr<CNMAApp> app;
    // Not owned: the document belongs to the app and is gone once its last window closes or the
    // app is reset.
    CNMADoc* doc = nullptr;
};

TEST_F(EmbedApp, ThePictureIsTheWholePageScaledIntoTheRectangle)
{
    Start();
    CNMASrvrItem& item = *GetEmbeddedItem(*doc);
    ASSERT_NE(item.DrawingPage(), nullptr);
    // The page as printing draws it, at two scales, against the object drawn into a rectangle of
    // that size inside a larger picture.
    for (const int dpi : {100, 40}) {
        SCOPED_TRACE(dpi);
        // At 100 dpi a page of 8.5 by 11 inches is 850 by 1100 pixels, at 40 dpi 340 by 440.
        const QSize size = Page().PageSizeOnDevice(dpi, dpi);
        QImage printed(size, QImage::Format_RGB32);
        // QImage stores its resolution in dots per metre, and an inch is 0.0254 m: 100 dpi becomes
        // 3937. PaintChantPage is given no size, so the image has to carry the resolution.
        printed.setDotsPerMeterX(qRound(dpi / 0.0254));
        printed.setDotsPerMeterY(qRound(dpi / 0.0254));
        printed.fill(Qt::white);
        {
            // The painter has its own block because it must have finished before the image's
            // pixels are read.
            QPainter painter(&printed);
            PaintChantPage(Page(), painter);
        }
        const QPoint at(30, 20);
        // The margin is 30 pixels at the left and right and 20 at the top and bottom. No
        // resolution is set on this image, since the rectangle alone decides the scale.
        QImage framed(size + QSize(60, 40), QImage::Format_RGB32);
        framed.fill(Qt::white);
        {
            QPainter painter(&framed);
            CPainterDC dc(painter, false);
            DrawEmbeddedObject(item, dc, QRect(at, size));
        }
        const QImage inside = framed.copy(QRect(at, size));
        // Two blank pictures would match perfectly, so the printed page must first be shown to
        // contain something.
        EXPECT_GT(Ink(printed, printed.rect()), 1000);
        // One pixel in 2000 may differ, because scaling rounds edges differently. At 100 dpi that
        // is fewer than 467 of 935000 pixels.
        EXPECT_LT(DifferentPixels(inside, printed), size.width() * size.height() / 2000);
        EXPECT_EQ(Ink(framed, framed.rect()), Ink(inside, inside.rect())) << "nothing outside the rectangle";
    }
}

TEST_F(EmbedApp, AChantOfSeveralPagesIsPicturedByItsFirstPage)
{
    Start();
    CNMAView* view = app->MainFrame()->ActiveChild()->View();
    // Each note is inserted at index m_nCount, which is the end, and the last argument cycles from
    // -3 to 3. 400 notes are enough to run onto at least three pages, as checked below.
    for (int i = 0; i < 400; ++i)
        doc->m_notation.AddNote(doc->m_notation.m_nCount, GLYPH_PUNCTUM, NF_DOT, i % 7 - 3);
    // The notes were added to the notation directly, so it has to be laid out first and the view
    // rebuilt from it before the page count can be trusted.
    doc->m_notation.Layout();
    view->RebuildLayout();
    ASSERT_GE(Page().PageCount(), 3);
    const int dpi = 40;
    const QSize size = Page().PageSizeOnDevice(dpi, dpi);
    // Draws one page as printing does. Page numbers start at 0, so printed(0) is the first page
    // and printed(1) the second.
    const auto printed = [&](int page) {
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintChantPage(Page(), painter, QPoint(), nullptr, page);
        return image;
    };
    QImage pictured(size, QImage::Format_RGB32);
    pictured.fill(Qt::white);
    {
        QPainter painter(&pictured);
        CPainterDC dc(painter, false);
        DrawEmbeddedObject(*GetEmbeddedItem(*doc), dc, QRect(QPoint(), size));
    }
    EXPECT_LT(DifferentPixels(pictured, printed(0)), size.width() * size.height() / 2000);
    // The second page must differ by ten times the tolerance above, 748 pixels against 74. This
    // proves that the comparison can tell two pages apart.
    EXPECT_GT(DifferentPixels(pictured, printed(1)), size.width() * size.height() / 200);
}

TEST_F(EmbedApp, CopyPageAsPictureOffersSvgPngAndPdf)
{
    Start();
    QMenu* edit = nullptr;
    for (QAction* a : app->MainFrame()->menuBar()->actions())
        if (a->text() == QLatin1String("&Edit"))
            edit = a->menu();
    ASSERT_TRUE(edit);
    QStringList items;
    for (QAction* a : edit->actions())
        items << a->text();
    // At least 1, because the entry before it is read next; a missing entry would give -1.
    ASSERT_GE(items.indexOf(QStringLiteral("Copy Page as Picture")), 1);
    EXPECT_EQ(items[items.indexOf(QStringLiteral("Copy Page as Picture")) - 1], QStringLiteral("&Paste\tCtrl+V"));

    QApplication::clipboard()->clear();
    app->MainFrame()->Commands().Action(ID_EDIT_COPY_PICTURE)->trigger();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    // The title is copied now, because the document goes away with the window closed below.
    const QString title = doc->m_notation.m_strTitle;
    // What was copied is pasted, whatever became of the chant's window since.
    app->MainFrame()->ActiveChild()->CloseWithoutAsking();
    Settle();
    const QImage png = QImage::fromData(mime->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.size(), QSize(2550, 3300)) << "8.5 by 11 inches at 300 dpi";
    // 300 dpi divided by 0.0254 m per inch is 11811 dots per metre after rounding.
    EXPECT_EQ(png.dotsPerMeterX(), 11811);
    EXPECT_TRUE(SvgText(mime->data(QStringLiteral("image/svg+xml"))).contains(title));
    const QByteArray pdf = mime->data(QStringLiteral("application/pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // PDF sizes are in points, 72 to the inch: 8.5 times 72 is 612 and 11 times 72 is 792.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612.000000 792.000000]")) << "8.5 by 11 inches";
}

TEST_F(EmbedApp, TheDragHandleOffersTheSameFormats)
{
    Start();
    CPageDragHandle* handle = app->MainFrame()->PageDragHandle();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->isEnabled());
    // The caller owns the returned data, hence the unique_ptr. With no chant open the same call
    // returns null, as checked at the end.
    std::unique_ptr<QMimeData> data(handle->DragData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(), (QStringList{"image/svg+xml", "image/png", "application/pdf"}));
    app->MainFrame()->ActiveChild()->CloseWithoutAsking();
    Settle();
    EXPECT_FALSE(handle->isEnabled());
    EXPECT_EQ(handle->DragData(), nullptr);
}

TEST_F(EmbedApp, ThePictureBesideTheChantFollowsEverySaveAndOnlyASave)
{
    SetLinkedPictureFormat(ExportFormat::Svg);
    Start();
    const QString picture = files.Path(QStringLiteral("salve.svg"));
    EXPECT_EQ(LinkedPicturePath(chant, ExportFormat::Svg), picture);
    EXPECT_FALSE(QFile::exists(picture)) << "opening writes no picture";

    TypeInTitle(QStringLiteral(" I"));
    Command(ID_FILE_SAVE)->trigger();
    EXPECT_TRUE(SvgText(ReadAll(picture)).contains(QStringLiteral("Salve Regina (simple tone) I")));
    TypeInTitle(QStringLiteral("I"));
    Command(ID_FILE_SAVE)->trigger();
    // Kept for the failed save further down, where the picture must still hold exactly these
    // bytes.
    const QByteArray second = ReadAll(picture);
    EXPECT_TRUE(SvgText(second).contains(QStringLiteral("Salve Regina (simple tone) II")));

    // A save that fails (the chant's name is taken by a folder) leaves the picture as it was.
    const QString blocked = files.Path(QStringLiteral("blocked.nma"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const QString blockedPicture = files.Path(QStringLiteral("blocked.svg"));
    // An existing picture is put where the failed save would write its own. The title changes once
    // more below, so a new picture would differ from this one.
    ASSERT_TRUE(QFile::copy(picture, blockedPicture));
    TypeInTitle(QStringLiteral("I"));
    {
        BoxSeen seen;
        ModalScript answers({ClickButton(QMessageBox::Ok, &seen)});
        EXPECT_FALSE(app->Docs().SaveTo(doc, blocked));
        EXPECT_EQ(answers.Answered(), 1);
    }
    EXPECT_EQ(ReadAll(blockedPicture), second);

    // A picture that cannot be written is reported; the chant is saved all the same.
    SetLinkedPictureFormat(ExportFormat::Png);
    const QString png = files.Path(QStringLiteral("salve.png"));
    // A folder of that name makes it impossible to write the picture file, while the chant's own
    // file stays writable.
    ASSERT_TRUE(QDir().mkpath(png));
    {
        BoxSeen seen;
        ModalScript answers({ClickButton(QMessageBox::Ok, &seen)});
        // Save returns true although a message box appears, since its result concerns the chant
        // and not the picture.
        EXPECT_TRUE(app->Docs().Save(doc));
        EXPECT_EQ(answers.Answered(), 1);
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("The chant was saved, but its picture was not.")));
    }
    EXPECT_FALSE(doc->IsModified());
    CNMADoc reread;
    ASSERT_TRUE(ReadChantFile(chant, reread).ok);
    EXPECT_EQ(reread.m_notation.m_strTitle, QStringLiteral("Salve Regina (simple tone) III"));

    // Without the setting no picture is written.
    SetLinkedPictureFormat(ExportFormat::Unknown);
    const QString other = files.Path(QStringLiteral("other.nma"));
    ASSERT_TRUE(app->Docs().SaveTo(doc, other));
    EXPECT_TRUE(QDir(files.Path(QString())).entryList({"other.*"}, QDir::Files) == QStringList{"other.nma"});
}

TEST_F(EmbedApp, AnEmbeddedChantHasItsOwnMenusAndUpdateWritesItBack)
{
    app = MakeApp();
    ASSERT_TRUE(app->InitEmbedded(chant));
    app->MainFrame()->activateWindow();
    // Key presses reach menu shortcuts only in an active window, and Ctrl+S is sent to this one
    // below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
    doc = ActiveDoc(*app);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsEmbedded());
    EXPECT_EQ(doc->m_settings.m_nPageWidth, 850) << "a stored object keeps its page";
    EXPECT_TRUE(app->MainFrame()->windowTitle().contains(QStringLiteral("salve.nma (embedded)")));
    // The file belongs to the program that embeds the chant, so it stays out of the recent files,
    // and the Update below must not add it either.
    EXPECT_TRUE(app->RecentFiles().Files().isEmpty());

    QStringList menus;
    QMap<QString, QStringList> items;
    for (QAction* a : app->MainFrame()->menuBar()->actions()) {
        menus << a->text();
        for (QAction* item : a->menu()->actions())
            items[a->text()] << item->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Window", "&Help"}));
    EXPECT_EQ(items["&File"].mid(0, 5),
        (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close\tCtrl+W", "&Update\tCtrl+S", "Save Copy &As..."}));
    EXPECT_EQ(items["&Edit"], (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                  "&Paste\tCtrl+V", "Copy Page as Picture"}));
    EXPECT_EQ(items["&View"], (QStringList{"&Toolbar", "&Status Bar"}));

    // Ctrl+S is Update: the chant goes back into the other program's file.
    const QByteArray before = ReadAll(chant);
    TypeInTitle(QStringLiteral("!"));
    ASSERT_TRUE(doc->IsModified());
    QTest::keySequence(app->MainFrame(), QKeySequence(QStringLiteral("Ctrl+S")));
    Settle();
    EXPECT_FALSE(doc->IsModified());
    CNMADoc reread;
    ASSERT_TRUE(ReadChantFile(chant, reread).ok);
    EXPECT_EQ(reread.m_notation.m_strTitle, QStringLiteral("Salve Regina (simple tone)!"));
    EXPECT_TRUE(app->RecentFiles().Files().isEmpty());

    // Save Copy As writes elsewhere and leaves the object's file and its changes alone.
    TypeInTitle(QStringLiteral("?"));
    // Read after the question mark was typed but before the copy is saved, so the comparison below
    // isolates what Save Copy As does to the object's file.
    const QByteArray updated = ReadAll(chant);
    const QString copy = files.Path(QStringLiteral("copy.nma"));
    {
        ModalScript answers({ChooseFile(copy)});
        Command(ID_FILE_SAVE_COPY_AS)->trigger();
        EXPECT_EQ(answers.Answered(), 1);
    }
    ASSERT_TRUE(ReadChantFile(copy, reread).ok);
    // The copy holds both edits, "!?", while the object's file still ends in "!" from the Update.
    EXPECT_EQ(reread.m_notation.m_strTitle, QStringLiteral("Salve Regina (simple tone)!?"));
    EXPECT_EQ(ReadAll(chant), updated);
    EXPECT_TRUE(doc->IsModified());
    // The document keeps its own path, so a later Update still goes to the object's file and not
    // to the copy.
    EXPECT_EQ(app->Docs().PathName(doc), QFileInfo(chant).canonicalFilePath());
}

TEST_F(EmbedApp, AnEmbeddedChantThatCannotBeReadEndsTheProgram)
{
    const QString damaged = files.Write(QStringLiteral("damaged.nma"), QByteArray("\x03\0\0\0\x52", 5));
    app = MakeApp();
    {
        // Two answers are ready, but the number used is not checked; what counts is that no box
        // stays open and blocks the test.
        ModalScript answers({ClickButton(QMessageBox::Ok), ClickButton(QMessageBox::Ok)});
        EXPECT_FALSE(app->InitEmbedded(damaged));
    }
    // The refused object must keep its bytes, because the other program still owns that data.
    EXPECT_EQ(ReadAll(damaged), QByteArray("\x03\0\0\0\x52", 5));
    EXPECT_TRUE(app->Docs().Documents().isEmpty());
}

TEST(ServerSwitches, ExtentOnTheCommandLineAndTheObjectServerSwitchesIgnored)
{
    TempFiles files;
    // The second argument is the page width, 1700 hundredths of an inch, which gives the 43180 in
    // the expected output.
    const QString wide = files.WriteChant(QStringLiteral("wide.nma"), 1700);
    struct Case {
        QStringList args;
        int exitCode;
        QString out, err;
    };
    // The server switches change neither the output nor the exit code, they only add a message on
    // the error stream. An empty err matches any error text, so it checks nothing there.
    for (const Case& c : {Case{{"--extent", wide}, 0, "43180 27940\n", ""},
             Case{{"/Embedding", "--extent", wide}, 0, "43180 27940\n", "/Embedding has no meaning"},
             Case{{"-automation", "--extent", wide}, 0, "43180 27940\n", "-automation has no meaning"},
             Case{{"--extent", files.Path("missing.nma")}, 1, "", "Failed to open document."}}) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcess p;
        // The built program runs as a process of its own, since exit code and both output streams
        // can only be seen from outside.
        p.start(QStringLiteral(NEUMORA_EXECUTABLE), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode);
        EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()), c.out);
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(c.err));
    }
}
