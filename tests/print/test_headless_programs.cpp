// The two headless programs: neumora-headless, on Qt Core alone with fonts of its own reader, carries
// out every command as neumora-render, with Qt Gui and Qt's fonts, does; what it cannot do as Qt does
// (an SVG or a PNG, a text in a script Qt chooses the face for) it hands to neumora-render.
#include "ChantFile.h"
#include "HeadlessOptions.h"
#include "NMADoc.h"
#include "PrintFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace neumora;

namespace {

struct CommandRun {
    int exitCode = -1;
    QString out, err;
    QMap<QString, QByteArray> files;   // what the command wrote, by name
};

// The command line with OUT for a folder of the program's own, its files read back after.
CommandRun RunIn(const QString& program, const QStringList& args, const QString& folder)
{
    QDir().mkpath(folder);
    QStringList line;
    for (const QString& a : args)
        line << QString(a).replace(QStringLiteral("OUT"), folder);
    QProcess p;
    p.start(program, line);
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    CommandRun run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()).replace(folder, QStringLiteral("OUT")),
            QString::fromLocal8Bit(p.readAllStandardError()).replace(folder, QStringLiteral("OUT")), {}};
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            run.files.insert(name, f.readAll());
    }
    return run;
}

class HeadlessPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CNMADoc doc;
        test::FillSampleChant(doc);
        ASSERT_TRUE(WriteChantFile(Path("chant.nma"), doc).ok);
        // Lyrics in a script no installed face has, whose face Qt chooses by language.
        QFile telugu(Path("telugu.gabc"));
        ASSERT_TRUE(telugu.open(QIODevice::WriteOnly));
        telugu.write("name: Test;\n%%\n(c4) \xe0\xb0\xa4\xe0\xb1\x86(f)\xe0\xb0\xb2\xe0\xb1\x81(g) la(h) (::)\n");
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(HeadlessPrograms, EveryCommandComesOutAsWithQtGui)
{
    const QString chant = Path("chant.nma");
    const QString gabc = QStringLiteral(NEUMORA_TEST_DATA "/gabc/populus-sion.gabc");
    const QList<QStringList> lines = {
        {"--info", chant},
        {"--extent", chant},
        {"--new", "OUT/new.nma"},
        {"--import", gabc, "OUT/imported.nma"},
        {"--import", Path("telugu.gabc"), "OUT/telugu.nma"},
        {"--import", QStringLiteral(NEUMORA_TEST_DATA "/gabc/unclosed.gabc"), "OUT/unclosed.nma"},
        {"--export", chant, "OUT/chant.gabc"},
        {"--export", chant, "OUT/chant.mei"},
        {"--export", chant, "OUT/chant.musicxml"},
        {"--export", chant, "OUT/chant.mid"},
        {"--export", chant, "OUT/chant.doc"},
        {"--export", Path("missing.nma"), "OUT/missing.gabc"},
        {"--export", chant},
        {"--version"},
        {"--unknown-option"},
    };
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const QString folder = dir.filePath(QString::number(&line - lines.data()));
        const CommandRun core = RunIn(QStringLiteral(NEUMORA_HEADLESS_EXECUTABLE), line, folder + QStringLiteral("/core"));
        const CommandRun gui = RunIn(QStringLiteral(NEUMORA_RENDER_EXECUTABLE), line, folder + QStringLiteral("/gui"));
        EXPECT_EQ(core.exitCode, gui.exitCode);
        EXPECT_EQ(core.out, gui.out);
        EXPECT_EQ(core.err, gui.err);
        EXPECT_EQ(core.files.keys(), gui.files.keys());
        EXPECT_TRUE(core.files == gui.files);
    }
}

TEST_F(HeadlessPrograms, PicturesAreDrawnByTheProgramWithQtGui)
{
    for (const char* name : {"chant.png", "CHANT.SVG"}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QString::fromLatin1(name));
        const CommandRun run = RunIn(QStringLiteral(NEUMORA_HEADLESS_EXECUTABLE), {"--export", Path("chant.nma"), out},
                              dir.filePath(QStringLiteral("unused")));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_GT(QFileInfo(out).size(), 100);
    }
    QFile png(dir.filePath(QStringLiteral("chant.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(png.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
}

// The launcher's choice, from the arguments alone: SVG and PNG (any case, OUT anywhere among the
// arguments) and the round trip need Qt Gui; the rest, and a command line that only earns its usage
// message, does not.
TEST(HeadlessChoice, PicturesOfAPainterAndTheRoundTripNeedQtGui)
{
    struct Case { std::vector<const char*> args; bool gui; };
    const Case cases[] = {
        {{"--export", "a.nma", "out.png"}, true},
        {{"--export", "a.nma", "OUT.SVG"}, true},
        {{"out.svg", "--export", "a.nma"}, true},
        {{"--export=a.nma", "--dpi", "300", "out.png"}, true},
        {{"--round-trip-gabc", "in", "out"}, true},
        {{"--export", "a.nma", "out.pdf"}, false},
        {{"--export", "a.nma", "out.gabc"}, false},
        {{"--export", "pic.png", "out.gabc"}, false},   // the chant file's name is no OUT
        {{"--export", "a.nma", "--page", "2", "out.mid"}, false},
        {{"--export", "a.nma"}, false},
        {{"--export", "a.nma", "one.png", "two.png"}, false},
        {{"--import", "a.gabc", "out.nma"}, false},
        {{"--info", "a.png"}, false},
        {{"--export", "a.nma", "--", "-out.png"}, true},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("neumora")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(a) + ' ';
        EXPECT_EQ(neumora::HeadlessCommandNeedsQtGui(int(argv.size()), argv.data()), c.gui) << shown;
    }
}
