#pragma once
// The GABC reader's own parts, shared by the files that read the header, the text and the notes.
// Only the reader includes this; the rest of the program reads GABC through Gabc.h.
#include "Gabc.h"

#include "GabcVocabulary.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace neumora::gabc::reader {

// Thrown inside the reader only: the first fault ends the reading.
struct ReadError
{
    qsizetype pos;
    QString message;
};

// Something the store has no place for, counted by kind for one message each.
class CLosses
{
public:
    void Add(const QString& what, qsizetype pos)
    {
        auto it = m_kinds.find(what);
        if (it == m_kinds.end())
            it = m_kinds.insert(what, {0, pos});
        ++it->count;
    }
    template <typename Where>
    QStringList Messages(Where where) const
    {
        QList<QPair<qsizetype, QString>> out;
        for (auto it = m_kinds.begin(); it != m_kinds.end(); ++it) {
            const QString times = it->count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(it->count);
            out.append({it->first, QStringLiteral("%1 (%2, first at %3)").arg(it.key(), times, where(it->first))});
        }
        std::sort(out.begin(), out.end());
        QStringList messages;
        for (const auto& m : out)
            messages << m.second;
        return messages;
    }

private:
    struct Kind
    {
        int count;
        qsizetype first;
    };
    QMap<QString, Kind> m_kinds;
};

inline bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

class CReader
{
public:
    explicit CReader(QString text) : m_text(std::move(text)) {}

    GabcChant Read();
    QString Where(qsizetype pos) const;
    CLosses& Losses() { return m_losses; }

private:
    void Finish();

    // the header
    void ReadHeader();
    void ApplyHeaders();
    qsizetype HeaderPos(const QString& key) const;

    // the body: text
    void ReadBody();
    void SkipComment();
    void EndWord();
    QString ReadTag();
    static QString Special(const QString& s);
    QString Verbatim(const QString& tex, qsizetype at);
    void AddSyllable(const QString& text, int record, bool hasNotes, qsizetype pos);
    void AddTextSlot(const QString& text, size_t at, qsizetype pos);

    // the body: notes
    struct Note
    {
        tagNoteDef record;
        qsizetype pos;
        char lastMark = 0;
    };

    void ReadGroup(const QString& text, qsizetype textPos, qsizetype open);
    bool NoLineBreakTagAhead() const;
    void SkipNabc();
    void StartItem();
    void ReadSlashes();
    bool ClefAhead() const;
    void ReadClef();
    void ReadBar();
    void ReadAttribute(bool report = true);
    void SkipDigits();
    void ReadMark();
    // The character of a pitch letter, or of a sign after it, as the note characters spell them.
    char GlyphOfLetter(bool inclinatum) const;
    // A sign of the note's shape; where no character has both shapes, one is left out and reported.
    void ApplySign(tagNoteDef& r, QChar sign, bool replaces, qsizetype at);
    void ReadAccidental(char16_t sign, qsizetype at);
    void FlushNeume();
    static bool IsFontPorrectus(const std::vector<tagNoteDef>& n);
    tagNoteDef Spacer() const;
    void AddRecord(const tagNoteDef& r, qsizetype at);

    QString m_text;
    qsizetype m_bodyStart = 0;
    qsizetype m_pos = 0;
    QList<QPair<QString, QString>> m_headers;
    GabcChant m_chant;
    CLosses m_losses;
    bool m_noInitial = false;
    bool m_openingClefSeen = false;
    bool m_openingClefOnly = false;
    bool m_debilis = false;
    int m_groupItems = 0;
    size_t m_groupFirst = 0; // the first record of the group being read, or after its last clef
    int m_slashes = 0;
    std::vector<Note> m_neume;
};

} // namespace neumora::gabc::reader
