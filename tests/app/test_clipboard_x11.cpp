// Copy Page as Picture on a real X server: another process reads the three forms off the clipboard.
// The offscreen platform's clipboard lives inside one process, so this runs under Xvfb.
#include "AppTestSupport.h"

#include "ChantFont.h"
#include "Commands.h"
#include "NMADoc.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace neumora;
using namespace neumora::test;

TEST(ClipboardX11, AnotherProgramReadsThePageAsSvgPngAndPdf)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "run under an X server";
    ClearSettings();
    TempFiles files;
    const QString chant = files.Path(QStringLiteral("salve.nma"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NEUMORA_SOURCE_DIR "/examples/salve-regina.nma"), chant));
    CNMAApp app([](QString* error) { return LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), error); });
    ASSERT_TRUE(app.InitInstance({chant}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    app.MainFrame()->Commands().Action(ID_EDIT_COPY_PICTURE)->trigger();

    // The clipboard's owner answers the reader's requests from its event loop.
    QProcess reader;
    reader.start(QStringLiteral(CLIP_READ_EXECUTABLE), {files.Path(QString())});
    ASSERT_TRUE(reader.waitForStarted());
    while (reader.state() != QProcess::NotRunning)
        QTest::qWait(20);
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
