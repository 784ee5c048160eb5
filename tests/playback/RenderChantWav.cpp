// Renders a short chant through the built-in synthesizer into a WAV file, for a test that
// measures the pitch of each note: usage render_chant_wav OUT.wav.
#include "FluidSynthOutput.h"
#include "Notation.h"
#include "Performance.h"

#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: render_chant_wav OUT.wav\n";
        return 2;
    }
    auto n = std::make_unique<CNotation>();
    n->SetDefaults();
    n->SetClef(1, 1, 3);   // the clef flat: every te is sung flat
    // do mi sol, te (flat by the clef), a flat on mi, the B below middle C flat too, a bar,
    // then mi natural again; tempo 60 makes every note a second long.
    const struct { char glyph; int step; } records[] = {
        {GLYPH_PUNCTUM, 0}, {GLYPH_PUNCTUM, 2}, {GLYPH_PUNCTUM, 4}, {GLYPH_PUNCTUM, 6},
        {GLYPH_FLAT, 2}, {GLYPH_PUNCTUM, 2}, {GLYPH_PUNCTUM, -1}, {GLYPH_PAUSA_MINOR, 0},
        {GLYPH_PUNCTUM, 2},
    };
    for (const auto& r : records)
        n->AddNote(n->m_nCount, r.glyph, 0, r.step);
    const CPerformance perf = CPerformance::FromNotation(*n, 2);   // up a whole tone
    QString error;
    // A flute: its fundamental is its strongest partial, so the measure is plain.
    if (!CFluidSynthOutput::RenderToWav(perf, 60, 73, QString::fromLocal8Bit(argv[1]), &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    return 0;
}
