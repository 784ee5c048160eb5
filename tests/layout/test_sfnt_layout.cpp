// Real chants laid out and drawn with our own font back end come out exactly as with Qt's font
// database: every call of every page on the screen and at the PDF's resolution, with each text's
// glyphs, their faces and where each character boundary falls.
#include "ChantFile.h"
#include "ChantFont.h"
#include "ChantPage.h"
#include "GabcDocument.h"
#include "NMADoc.h"
#include "RawFontSource.h"
#include "RecordingDC.h"
#include "SfntFontSource.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lists the glyphs of each text as well as the call: two back ends agree only if these agree.
class CGlyphRecordingDC final : public CRecordingDC {
public:
    using CRecordingDC::CRecordingDC;
    QString Glyphs() const { return m_glyphs; }

protected:
    void DoText(QPoint at, const QString& text) override
    {
        CRecordingDC::DoText(at, text);
        const CRealFont& font = RealisedFont();
        if (!font.IsValid()) {
            m_glyphs += QStringLiteral("invalid\n");
            return;
        }
        m_glyphs += QStringLiteral("%1 %2 %3:").arg(font.PixelSize(), 0, 'g', 17).arg(font.Ascent()).arg(font.Descent());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const CRealFont::Glyph& g = font.GlyphAt(text, i);
            m_glyphs += QStringLiteral(" %1/%2").arg(g.index).arg(g.face == CRealFont::kNoFace ? -1 : int(g.face));
            if (g.face != 0 && g.face != CRealFont::kNoFace)
                m_glyphs += u'@' + font.FaceOf(g).FamilyName();
        }
        for (const double x : font.Offsets(text))
            m_glyphs += QStringLiteral(" %1").arg(x, 0, 'g', 17);
        m_glyphs += u'\n';
    }

private:
    QString m_glyphs;
};

// Every page of the chant drawn at the resolution, with the installed source.
QString DrawnWith(const QString& path, int dpi)
{
    CNMADoc doc;
    const bool gabc = path.endsWith(QStringLiteral(".gabc"));
    EXPECT_TRUE(gabc ? neumora::ImportGabcFile(path, doc).ok : neumora::ReadChantFile(path, doc).ok) << path.toStdString();
    CChantPage page(&doc);
    page.LayoutPage();
    CGlyphRecordingDC dc(dpi);
    page.PrepareDC(dc);
    page.DrawPages(dc);
    return dc.Dump() + dc.Glyphs();
}

std::vector<QString> Chants()
{
    std::vector<QString> chants;
    for (const char* name : {"kyrie-xviii.nma", "salve-regina.nma"})
        chants.push_back(QStringLiteral(NEUMORA_EXAMPLES_DIR "/") + QLatin1String(name));
    for (const char* name : {"populus-sion.gabc", "domine-jesu.gabc", "features.gabc"})
        chants.push_back(QStringLiteral(NEUMORA_TEST_DATA "/gabc/") + QLatin1String(name));
    // Chants of the corpus with versicles, responses, ligatures and Czech, where the machine has it.
    const QDir corpus(QStringLiteral(NEUMORA_GABC_CORPUS_DIR));
    for (const char* name : {"jgabc/1.gabc", "jgabc/376.gabc", "nabc/in-verba_mea_auribus.gabc",
                             "testsuite/tests_gabc-gtex_hospodine.gabc", "testsuite/tests_tex-output_symbols_symbols.gabc"})
        if (corpus.exists(QLatin1String(name)))
            chants.push_back(corpus.filePath(QLatin1String(name)));
    return chants;
}

// The program's source for this test: Qt's font database or ours, as the test chooses. Installed
// once, as a program installs its one source.
class CEitherSource final : public CFontSource {
public:
    std::shared_ptr<const CFontFace> Load(const QString& family) const override
    {
        return useOurs ? ours.Load(family) : qt.Load(family);
    }
    std::shared_ptr<const CFontFace> FallbackFor(const QString& family, char32_t ch) const override
    {
        return useOurs ? ours.FallbackFor(family, ch) : qt.FallbackFor(family, ch);
    }
    CRawFontSource qt;
    CSfntFontSource ours{{QStringLiteral(NEUMORA_BUILD_FONT_FILE)}};
    bool useOurs = false;
};

CEitherSource* g_either = nullptr;

TEST(SfntLayout, ChantsComeOutAsWithQtsFonts)
{
    for (const QString& chant : Chants())
        for (const int dpi : {96, 1200}) {
            g_either->useOurs = false;
            const QString qt = DrawnWith(chant, dpi);
            g_either->useOurs = true;
            const QString ours = DrawnWith(chant, dpi);
            EXPECT_EQ(qt.toStdString(), ours.toStdString()) << chant.toStdString() << " at " << dpi << " dpi";
        }
    EXPECT_TRUE(g_either->ours.Refusals().isEmpty()) << g_either->ours.Refusals().join(u'\n').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString error;
    if (!neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error)) {
        qCritical("%s", qPrintable(error));
        return 1;
    }
    auto either = std::make_unique<CEitherSource>();
    g_either = either.get();
    CFontSource::Install(std::move(either));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
