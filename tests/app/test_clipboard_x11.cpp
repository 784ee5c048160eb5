// The page as a picture on a real X server: another process reads the three forms of Copy Page as
// Picture off the clipboard, and the status bar's handle drags them onto another window. The offscreen
// platform's clipboard lives inside one process and it drops nowhere, so this runs under Xvfb.
#include "AppTestSupport.h"

#include "ChantFont.h"
#include "Commands.h"
#include "NMADoc.h"
#include "PageDragHandle.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

namespace {

// The salve chant in a copy of its own, open in the program with its window on the X server.
std::unique_ptr<CNMAApp> OpenSalveShown(const TempFiles& files)
{
    const QString chant = files.Path(QStringLiteral("salve.nma"));
    if (!QFile::copy(QStringLiteral(NEUMORA_SOURCE_DIR "/examples/salve-regina.nma"), chant))
        return nullptr;
    auto app = MakeApp();
    if (!app->InitInstance({chant}) || !QTest::qWaitForWindowExposed(app->MainFrame()))
        return nullptr;
    return app;
}

} // namespace

TEST(ClipboardX11, AnotherProgramReadsThePageAsSvgPngAndPdf)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const std::unique_ptr<CNMAApp> app = OpenSalveShown(files);
    ASSERT_TRUE(app);
    app->MainFrame()->Commands().Action(ID_EDIT_COPY_PICTURE)->trigger();

    // The clipboard's owner answers the reader's requests from its event loop.
    QProcess reader;
    reader.start(QStringLiteral(CLIP_READ_EXECUTABLE), {files.Path(QString())});
    ASSERT_TRUE(reader.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();

    const QImage png(files.Path(QStringLiteral("page.png")));
    EXPECT_EQ(png.size(), QSize(2550, 3300));
    QFile svgFile(files.Path(QStringLiteral("page.svg")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    QString text;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::Characters)
            text += svg.text();
    EXPECT_FALSE(svg.hasError());
    EXPECT_TRUE(text.contains(QStringLiteral("Salve Regina (simple tone)")));
    QFile pdf(files.Path(QStringLiteral("page.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

namespace {

// Another window that takes pictures dropped on it.
class PictureDropTarget : public QWidget {
public:
    PictureDropTarget() { setAcceptDrops(true); }
    QStringList formats;
    QByteArray png;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        formats = event->mimeData()->formats();
        png = event->mimeData()->data(QStringLiteral("image/png"));
        event->acceptProposedAction();
    }
};

} // namespace

TEST(DragX11, TheHandleDragsThePageOntoAnotherWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    TempFiles files;
    const std::unique_ptr<CNMAApp> app = OpenSalveShown(files);
    ASSERT_TRUE(app);
    PictureDropTarget target;
    target.setGeometry(app->MainFrame()->frameGeometry().right() + 40, 100, 300, 300);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

    CPageDragHandle* handle = app->MainFrame()->PageDragHandle();
    QWindow* frame = app->MainFrame()->windowHandle();
    const QPoint press = handle->mapTo(app->MainFrame(), handle->rect().center());
    const QPoint drop = target.mapToGlobal(target.rect().center()) - app->MainFrame()->mapToGlobal(QPoint());
    // The drag runs a loop of its own until the button comes up over the other window.
    QTimer::singleShot(300, [frame, drop] {
        QTest::mouseMove(frame, drop);
        QTimer::singleShot(300, [frame, drop] { QTest::mouseRelease(frame, Qt::LeftButton, {}, drop); });
    });
    QTest::mousePress(frame, Qt::LeftButton, {}, press);
    QTest::mouseMove(frame, press + QPoint(3 * QGuiApplication::styleHints()->startDragDistance(), 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !target.formats.isEmpty(); }, 30000));
    EXPECT_EQ(target.formats, (QStringList{"image/svg+xml", "image/png", "application/pdf"}));
    EXPECT_EQ(QImage::fromData(target.png, "PNG").size(), QSize(2550, 3300));
}
