// --info and --new: a chant file as JSON, and the default chant written to a file.
#include "HeadlessCommands.h"

#include "ChantFile.h"
#include "NMADoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace neumora {

namespace {

QJsonObject RectJson(const tagRect& r)
{
    return {{"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}};
}

QJsonObject FontJson(const QString& face, int size)
{
    return {{"face", face}, {"size", size}};
}

QJsonObject NoteJson(const tagNoteDef& n)
{
    // The cast keeps the value in 0 to 255. As a signed char, byte 0xE9 would come out as -23;
    // here "code" is 233 and "glyph" is the Latin-1 character U+00E9.
    const auto code = static_cast<unsigned char>(n.glyph);
    return {{"glyph", QString(QChar(code))}, {"code", code},      {"flags", n.flags},
            {"complexPart", n.complexPart},  {"step", n.step},    {"rect", RectJson(n.rect)},
            {"gap", n.gap}};
}

QJsonObject SettingsJson(const tagDocSettings& s)
{
    return {
        {"page", QJsonObject{{"width", s.m_nPageWidth}, {"height", s.m_nPageHeight}}},
        {"paper", s.m_nPaperSize},
        {"orientation", s.m_nOrientation},
        {"margins", RectJson(s.m_rcMargins)},
        {"fonts", QJsonObject{{"note", FontJson(s.m_strNoteFace, s.m_nNoteSize)},
                              {"title", FontJson(s.m_strTitleFace, s.m_nTitleSize)},
                              {"lyrics", FontJson(s.m_strLyricsFace, s.m_nLyricsSize)},
                              {"initial", FontJson(s.m_strInitialFace, s.m_nInitialSize)},
                              {"mode", FontJson(s.m_strModeFace, s.m_nModeSize)}}},
        {"show", QJsonObject{{"title", s.m_bShowTitle}, {"mode", s.m_bShowMode},
                             {"initial", s.m_bShowInitial}, {"lyrics", s.m_bShowLyrics}}},
    };
}

// The settings object is the base, and the chant's own keys are added beside it at the top level.
// QJsonObject's insert replaces a key that is already there, so a new key must not repeat one from
// SettingsJson, such as "page" or "fonts".
QJsonObject DocumentJson(const CNMADoc& doc)
{
    const CNotation& n = doc.m_notation;
    QJsonArray notes;
    // m_nCount bounds the loop; a chant with no notes gives an empty array, and "notes" is still
    // present.
    for (int i = 0; i < n.m_nCount; ++i)
        notes.append(NoteJson(n.m_notes[i]));
    QJsonObject json = SettingsJson(doc.m_settings);
    json.insert("texts", QJsonObject{{"title", n.m_strTitle}, {"lyrics", n.m_strLyrics}, {"mode", n.m_strMode},
                             {"initial", n.m_strInitial}});
    json.insert("clef", QJsonObject{{"do", n.m_bDoClef}, {"flat", n.m_bClefFlat}, {"line", n.m_nClefLine}});
    json.insert("spacing", n.m_nSpacing);
    json.insert("notes", notes);
    return json;
}

} // namespace

// True only when the read succeeded and the file was not refused. Otherwise the reason goes to
// stderr, which keeps stdout free for the JSON, and the caller just returns its exit code.
bool ReadCommandChant(const QString& path, CNMADoc& doc)
{
    const ChantFileResult read = ReadChantFile(path, doc);
    if (read.ok && !read.refused)
        return true;
    QTextStream(stderr) << path << ": " << read.message << "\n";
    return false;
}

int RunInfo(const QString& path)
{
    CNMADoc doc;
    // A file that is not a chant of this format would print the defaults as if it held them.
    if (!ReadCommandChant(path, doc))
        return 1;
    const QByteArray json = QJsonDocument(DocumentJson(doc)).toJson(QJsonDocument::Indented);
    // toJson gives UTF-8, written as raw bytes. fwrite may only fill the buffer, so a full disk
    // can first show at fflush; a short write or a failed flush gives exit code 1.
    return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size())
            && std::fflush(stdout) == 0
        ? 0
        : 1;
}

int RunNew(const QString& path)
{
    // The default-constructed document is the whole content of the new file; nothing is set on it
    // before the write.
    const CNMADoc doc;
    const ChantFileResult r = WriteChantFile(path, doc);
    if (!r.ok) {
        QTextStream(stderr) << "Cannot write " << path << ": " << r.message << "\n";
        return 1;
    }
    return 0;
}

} // namespace neumora
