// The chant stream, byte by byte: the fields, the archived string's forms and damaged streams.
#include "Archive.h"
#include "ChantFile.h"
#include "Gabc.h"
#include "NMADoc.h"

#include <gtest/gtest.h>

#include <memory>

using namespace neumora;

namespace {

// fromHex skips characters that are not hex digits, so the spaces in these literals only set the
// fields apart.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Goes through the archive's own writer, so a test that uses it says nothing about byte order by
// itself; the literal bytes of DefaultStream pin that down.
QByteArray Int32(quint32 v)
{
    QByteArray b;
    CArchive(&b).WriteUInt32(v);
    return b;
}

// The bytes of the default document, as a reader of the format expects them.
QByteArray DefaultStream()
{
    // Integers are little-endian: version 3, then 0x0352 = 850 and 0x044C = 1100, two 16-bit
    // values, and four times 100.
    QByteArray b = Hex("03000000 52030000 4C040000 1200 0100 64000000 64000000 64000000 64000000");
    b += "\x08QX Chant";
    // The literal is split because "A" is a hex digit: written in one piece, the escape would
    // swallow it and give 0x5A instead of a length of 5.
    for (int i = 0; i < 4; ++i)
        b += "\x05" "Arial";
    // 300, 160, 120, 400 and 100, then four values of 1.
    b += Hex("2C010000 A0000000 78000000 90010000 64000000 01000000 01000000 01000000 01000000");
    // The size is given because the empty lyrics are a zero byte, at which a plain C string would
    // end: 6 bytes of title, 1 of lyrics, 7 of mode, 2 of initial.
    b += QByteArray("\x05Title\x00\x06VIII a\x01" "A", 16);
    b += Hex("01000000 00000000 03000000 0A000000 00000000");
    return b;
}

// Where the title's length prefix sits in the default stream.
qsizetype TitleOffset()
{
    // The offset fits another document's stream only while the fields before the title, the face
    // names above all, keep their default lengths.
    return DefaultStream().indexOf("\x05Title");
}

std::unique_ptr<CNMADoc> NewDoc()
{
    return std::make_unique<CNMADoc>();
}

// A document with every field away from its default, three notes included.
std::unique_ptr<CNMADoc> RichDoc()
{
    auto d = NewDoc();
    d->SetPageSize(1169, 827);
    d->m_settings.m_nPaperSize = 9;
    d->m_settings.m_nOrientation = 2;
    d->m_settings.m_rcMargins = {50, -60, 70, 80};
    d->m_settings.m_strNoteFace = "Chant Two";
    d->m_settings.m_strTitleFace = "Serif";
    d->m_settings.m_strLyricsFace = "Sans";
    d->m_settings.m_strInitialFace = "Fraktur";
    d->m_settings.m_strModeFace = "Mono";
    d->m_settings.m_nNoteSize = 310;
    d->m_settings.m_nTitleSize = 170;
    d->m_settings.m_nLyricsSize = 130;
    d->m_settings.m_nInitialSize = 410;
    d->m_settings.m_nModeSize = 110;
    d->m_settings.m_bShowTitle = 0;
    // Neither 0 nor 1, so that a flag changed on one side of the round trip shows.
    d->m_settings.m_bShowMode = 2;
    d->m_settings.m_bShowInitial = 0;
    d->m_settings.m_bShowLyrics = 0;
    CNotation& n = d->m_notation;
    // The dash, the ligature and the euro sign are in Windows-1252 but not in Latin-1, so an 8-bit
    // form that used Latin-1 would lose them.
    n.m_strTitle = QString::fromUtf8("Kyrie – œuvre €");
    n.m_strLyrics = "Ky-ri-e\ne-le-i-son\n";
    n.m_strMode = "I g";
    n.m_strInitial = "K";
    n.SetClef(0, 1, 2);
    n.m_nSpacing = 14;
    n.AddNote(0, GLYPH_PUNCTUM, NF_DOT | NF_MARK | 0x40000, -3);
    n.AddNote(1, GLYPH_CLEF_DO, 0, 2);
    // A glyph code above 0x7F, negative where char is signed.
    n.AddNote(2, char(0xE9), NF_ICTUS, 7);
    n.m_notes[0].complexPart = CP_FIRST;
    n.m_notes[1].complexPart = CP_LAST;
    // Reading lays the notes out, so the original must be laid out too, or the record comparison
    // in ExpectSameContent would differ in the derived fields.
    n.Layout();
    return d;
}

// The streams cover what is saved; comparing the records byte for byte, any padding included, also
// covers what the layout derives and the stream does not hold.
void ExpectSameContent(const CNMADoc& a, const CNMADoc& b)
{
    EXPECT_EQ(WriteChantStream(a), WriteChantStream(b));
    // Stops the helper before the loop could index notes that only one document has.
    ASSERT_EQ(a.m_notation.m_nCount, b.m_notation.m_nCount);
    for (int i = 0; i < a.m_notation.m_nCount; ++i) {
        const tagNoteDef& x = a.m_notation.m_notes[i];
        const tagNoteDef& y = b.m_notation.m_notes[i];
        EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << "record " << i;
    }
}

TEST(ChantStream, DefaultDocumentBytes)
{
    const auto doc = NewDoc();
    // The expected bytes are written out by hand, so a format change made alike in writer and
    // reader fails here though it would pass a round trip.
    EXPECT_EQ(WriteChantStream(*doc).toHex(' '), DefaultStream().toHex(' '));
}

TEST(ChantStream, RoundTripOfEveryField)
{
    for (const auto& original : {NewDoc(), RichDoc()}) {
        const QByteArray bytes = WriteChantStream(*original);
        auto read = NewDoc();
        // Set beforehand so that the check below proves the read clears it.
        read->SetModifiedFlag(true);
        const ChantFileResult r = ReadChantStream(bytes, *read);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_FALSE(read->IsModified());
        EXPECT_EQ(read->m_bInitialised, 1);
        ExpectSameContent(*original, *read);
        // Compared directly as well: a value the writer dropped or altered would be missing from
        // both streams and go unnoticed there.
        EXPECT_EQ(read->m_settings.m_rcMargins, original->m_settings.m_rcMargins);
        EXPECT_EQ(read->m_settings.m_nOrientation, original->m_settings.m_nOrientation);
        EXPECT_EQ(read->m_notation.m_strTitle, original->m_notation.m_strTitle);
    }
}

TEST(ChantStream, RecordsAreThirteenBytesAndLayoutFollowsTheRead)
{
    // One punctum at step 0 whose stored flags carry a stale above-range bit and a mark.
    QByteArray b = DefaultStream();
    b.chop(4);
    // One note, then its 13 bytes: glyph (1), flags (4, here 0x1801), a further word (4) and the
    // step (4).
    b += Hex("01000000 4D 01180000 00000000 00000000");
    auto doc = NewDoc();
    ASSERT_TRUE(ReadChantStream(b, *doc).ok);
    const tagNoteDef& n = doc->m_notation.m_notes[0];
    EXPECT_EQ(doc->m_notation.m_nCount, 1);
    EXPECT_EQ(n.glyph, GLYPH_PUNCTUM);
    EXPECT_EQ(n.flags, NF_DOT | NF_MARK);
    // The record holds no rectangle or gap, so these values can only come from the layout run
    // after the read.
    EXPECT_EQ(n.rect, (tagRect{0, -40, 10, -50}));
    EXPECT_EQ(n.gap, 10);
}

TEST(ChantStream, OtherVersionsOpenAsDefaults)
{
    for (const quint32 version : {2u, 4u, 0u, 0xFFFFFFFFu}) {
        // Starts from a document with nothing at its default, so that the reset shows. A refused
        // version counts as ok yet replaces the content, unlike a failed read, which leaves it
        // alone.
        auto doc = RichDoc();
        doc->SetModifiedFlag(true);
        // Whatever follows the version is never looked at.
        const ChantFileResult r = ReadChantStream(Int32(version) + "garbage", *doc);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.message, "Unsupported format.  Creating an empty document.");
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->m_bInitialised, 1);
        ExpectSameContent(*doc, *NewDoc());
    }
}

TEST(ChantStream, CutAnywhereFailsAndLeavesTheDocumentAlone)
{
    const QByteArray full = WriteChantStream(*RichDoc());
    const QByteArray before = WriteChantStream(*NewDoc());
    // Runs from the empty stream to one byte short of the whole. The late cuts fall inside the
    // last note, so nothing may reach the document until everything has been read.
    for (qsizetype n = 0; n < full.size(); ++n) {
        auto doc = NewDoc();
        const ChantFileResult r = ReadChantStream(full.left(n), *doc);
        ASSERT_FALSE(r.ok) << "cut at " << n;
        EXPECT_EQ(r.message, "Unexpected file format.");
        EXPECT_EQ(WriteChantStream(*doc), before) << "cut at " << n;
        EXPECT_EQ(doc->m_bInitialised, 0);
    }
}

TEST(ChantStream, NoteCountOutOfRangeRefusesTheLoad)
{
    struct { quint32 count; bool ok; } cases[] = {
        {0xFFFFFFFF, false}, {0x80000000, false}, {MAX_NOTES + 1, false}, {MAX_NOTES, true},
    };
    for (const auto& c : cases) {
        QByteArray b = DefaultStream();
        b.chop(4);
        b += Int32(c.count);
        // Enough for MAX_NOTES + 1 records, so the count one too high is refused for itself and
        // not for lack of data. With MAX_NOTES, 13 bytes are left over and do no harm.
        b += QByteArray(13 * MAX_NOTES + 13, 'M');
        auto doc = NewDoc();
        const ChantFileResult r = ReadChantStream(b, *doc);
        EXPECT_EQ(r.ok, c.ok) << c.count;
        EXPECT_EQ(doc->m_notation.m_nCount, c.ok ? int(c.count) : 0);
        if (!c.ok) {
            EXPECT_EQ(r.message, "Unexpected file format.");
        }
    }
}

TEST(ChantStream, StringLengthPrefixes)
{
    // One byte holds lengths up to 254; ff leads to 16 bits, and ff ffff to 32. The 16-bit form
    // stops at 65533 because fffe there marks UTF-16 and ffff the wider length. 70000 is
    // 0x00011170, hence 70 11 01 00.
    struct { qsizetype length; const char* prefix; } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "fe"},
        {255, "ff ff 00"},
        {65533, "ff fd ff"},
        {65534, "ff ff ff fe ff 00 00"},
        {70000, "ff ff ff 70 11 01 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        auto doc = NewDoc();
        doc->m_notation.m_strTitle = QString(c.length, u'x');
        const QByteArray bytes = WriteChantStream(*doc);
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(bytes.mid(TitleOffset(), prefix.size()).toHex(' '), prefix.toHex(' '));
        // The default title takes 6 bytes, its prefix included. With 255 characters the stream
        // grows by 3 + 255 - 6 = 252.
        EXPECT_EQ(bytes.size(), DefaultStream().size() - 6 + prefix.size() + c.length);
        auto read = NewDoc();
        ASSERT_TRUE(ReadChantStream(bytes, *read).ok);
        EXPECT_EQ(read->m_notation.m_strTitle, doc->m_notation.m_strTitle);
    }
}

// The default stream with its title replaced by the given encoded string.
QByteArray WithTitle(const QByteArray& encoded)
{
    QByteArray b = DefaultStream();
    return b.replace(TitleOffset(), 6, encoded);
}

TEST(ChantStream, StringFormsOnReading)
{
    const QByteArray tail = "Hi";
    // After the mark ff feff comes a second length, with the same widening, that counts UTF-16
    // units: 03 is followed by 6 bytes. The 64-bit case over the limit holds 0x80000000, one more
    // than allowed, and gets a message of its own. The length 7fffffff would overflow 32 signed
    // bits when doubled to bytes. Byte 81 has no Windows-1252 character and is read as U+0081.
    struct { const char* what; QByteArray encoded; QString title; const char* message; } cases[] = {
        {"32-bit length", Hex("ff ffff 02000000") + tail, "Hi", nullptr},
        {"64-bit length", Hex("ff ffff ffffffff 0200000000000000") + tail, "Hi", nullptr},
        {"64-bit length over 2^31-1", Hex("ff ffff ffffffff 0000008000000000") + tail, {},
         "Failed to open document."},
        {"32-bit length past the end", Hex("ff ffff feffffff") + tail, {}, "Unexpected file format."},
        {"UTF-16", Hex("ff feff 03 4b00 a903 2060"), QStringView(u"K\u03A9\u6020").toString(), nullptr},
        {"UTF-16, 16-bit length", Hex("ff feff ff 0200 4800 6900"), "Hi", nullptr},
        {"UTF-16 past the end", Hex("ff feff ff ffff ffffff7f 4800"), {}, "Unexpected file format."},
        {"Windows-1252 upper half", Hex("06 80 9c 9f e9 81 ff"), QString::fromUtf8("€œŸé\u0081ÿ"),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDoc();
        const ChantFileResult r = ReadChantStream(WithTitle(c.encoded), *doc);
        if (c.message) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(doc->m_notation.m_strTitle, "Title");
        } else {
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(doc->m_notation.m_strTitle, c.title);
        }
    }
}

TEST(ChantStream, UnicodeTextIsWrittenSoNothingIsLost)
{
    // Read from the UTF-16 form, written back in the 8-bit form when it fits Windows-1252.
    auto doc = NewDoc();
    ASSERT_TRUE(ReadChantStream(WithTitle(Hex("ff feff 02 4b00 ac20")), *doc).ok);
    EXPECT_EQ(doc->m_notation.m_strTitle, QString::fromUtf8("K€"));
    EXPECT_EQ(WriteChantStream(*doc).mid(TitleOffset(), 3).toHex(' '), "02 4b 80");

    // A character Windows-1252 cannot hold: the UTF-16 form, and back intact.
    const QString text = QString::fromUtf8("Ἀγνὴ 𝄞");
    doc->m_notation.m_strLyrics = text;
    const QByteArray bytes = WriteChantStream(*doc);
    // Seven units for six characters, since the clef lies beyond the first plane and takes a
    // surrogate pair. The title before it stays 8-bit: the form is chosen string by string.
    const qsizetype at = bytes.indexOf(Hex("ff feff 07"));
    ASSERT_GT(at, TitleOffset());
    EXPECT_EQ(bytes.mid(at + 4, 4).toHex(' '), "08 1f b3 03");
    auto read = NewDoc();
    ASSERT_TRUE(ReadChantStream(bytes, *read).ok);
    EXPECT_EQ(read->m_notation.m_strLyrics, text);
    EXPECT_EQ(read->m_notation.m_strTitle, doc->m_notation.m_strTitle);
}

TEST(ChantStream, EmptyStringsAreOneZeroByte)
{
    auto doc = NewDoc();
    doc->m_notation.m_strTitle.clear();
    doc->m_notation.m_strMode.clear();
    doc->m_notation.m_strInitial.clear();
    doc->m_settings.m_strNoteFace.clear();
    QByteArray expected = DefaultStream();
    expected.replace("\x08QX Chant", QByteArray(1, 0));
    // Four zero bytes for three cleared strings: the lyrics between title and mode are empty by
    // default.
    expected.replace(QByteArray("\x05Title\x00\x06VIII a\x01" "A", 16), QByteArray(4, 0));
    EXPECT_EQ(WriteChantStream(*doc).toHex(' '), expected.toHex(' '));
    auto read = NewDoc();
    ASSERT_TRUE(ReadChantStream(expected, *read).ok);
    EXPECT_TRUE(read->m_notation.m_strTitle.isEmpty());
    EXPECT_TRUE(read->m_settings.m_strNoteFace.isEmpty());
    // The field after an empty string still reads correctly, so exactly one byte was consumed.
    EXPECT_EQ(read->m_settings.m_strTitleFace, "Arial");
}

} // namespace

TEST(ChantStream, ClefSpacingAndStepsAreBroughtIntoRange)
{
    // Too high, too low, and in range, where the values must come through unchanged.
    struct { qint32 line, spacing, step; int wantLine, wantSpacing, wantStep; } cases[] = {
        {1224736769, 0x7FFFFFFF, 0x7FFFFFFF, MAX_CLEF_LINE, MAX_SPACING, MAX_STEP},
        {-7, -1, INT32_MIN, MIN_CLEF_LINE, 0, -MAX_STEP},
        {2, 30, -12, 2, 30, -12},
    };
    for (const auto& c : cases) {
        QByteArray b = DefaultStream();
        b.chop(12);
        b += Int32(quint32(c.line)) + Int32(quint32(c.spacing)) + Int32(2);
        // Two notes, because the spacing shows only in where the second one starts.
        for (int i = 0; i < 2; ++i)
            b += Hex("4D 00000000 00000000") + Int32(quint32(c.step));
        auto doc = NewDoc();
        ASSERT_TRUE(ReadChantStream(b, *doc).ok) << c.line;
        const CNotation& n = doc->m_notation;
        EXPECT_EQ(n.m_nClefLine, c.wantLine);
        EXPECT_EQ(n.m_nSpacing, c.wantSpacing);
        EXPECT_EQ(n.m_notes[1].step, c.wantStep);
        // The first note is 10 wide, so with a spacing of 30 the second starts at 40; the layout
        // must use the corrected spacing, not the stored one.
        EXPECT_EQ(n.m_notes[1].rect.left, 10 + c.wantSpacing);
        // What was read exports as GABC on a staff line.
        EXPECT_TRUE(WriteGabc(n, {}).text.contains(QStringLiteral("(c%1)").arg(c.wantLine).toUtf8()));
    }
}
