#pragma once
// The chant held by a document: four texts, the opening clef, the note spacing and a fixed array
// of note records, laid out one after the other on the notation strip (one line from x = 0).
#include "NoteDef.h"

#include <QList>
#include <QString>

#include <array>

class CArchive;

// The chant's four texts, taken and given back together (an undo step, the text editors' commit).
struct tagChantTexts {
    QString strTitle;
    QString strMode;
    QString strInitial;
    QString strLyrics;
    friend bool operator==(const tagChantTexts&, const tagChantTexts&) = default;

    // The four for code that treats them alike; a text's place here is its bit in a mask of texts.
    static constexpr std::array<QString tagChantTexts::*, 4> kEach = {
        &tagChantTexts::strTitle, &tagChantTexts::strMode, &tagChantTexts::strInitial, &tagChantTexts::strLyrics};
    static constexpr unsigned kLyricsBit = 1u << 3;
};

class CNotation
{
public:
    CNotation() = default;

    QString m_strTitle;
    QString m_strLyrics;   // one line per staff line, each followed by "\n"
    QString m_strMode;
    QString m_strInitial;
    int m_nSpacing = 0;    // layout units laid after a single note or the last of a complex neume
    int m_nCount = 0;      // records in use, 0 ... MAX_NOTES
    tagNoteDef m_notes[MAX_NOTES] = {};
    int m_bDoClef = 0;     // 1 Do clef, 0 Fa clef
    int m_bClefFlat = 0;
    int m_nClefLine = 0;   // 1 (lowest) ... 4

    tagChantTexts ChantTexts() const { return {m_strTitle, m_strMode, m_strInitial, m_strLyrics}; }
    void SetChantTexts(const tagChantTexts& texts);

    void ClearNotes();
    void SetClef(int isDo, int flat, int line);
    void GetClef(int& isDo, int& flat, int& line) const;

    static int GlyphWidth(char glyph);
    // y of step 0 (middle C) for a clef on the given line.
    static int ClefBaseY(int line, int isDo);

    // Recomputes every record's box, gap and layout flags from content, clef and spacing.
    void Layout();
    // Right edge of the last record (its gap not included); 0 when empty.
    int GetEndX() const;
    // Insertion index for a caret at strip x.
    int IndexFromX(int x) const;
    // Inserts a copy at index (clamped); returns the caret advance, or 0 when the store is full.
    int InsertNote(int index, const tagNoteDef& note);
    int AddNote(int index, char glyph, int flags, int step);
    // Removes the record at index; returns the advance it occupied, or 0 for a bad index.
    int DeleteNote(int index);
    // First record whose span (left ... right + gap - 1) holds x.
    bool FindNoteAt(int x, int& index, tagNoteDef*& note);
    bool FindNoteAt(int x, int& index, const tagNoteDef*& note) const;
    int SnapToNoteStart(int x) const;
    int NextNoteStop(int x) const;
    // Appends a copy of every record whose box meets rect; true if any was appended.
    bool SelectInRect(const tagRect& rect, QList<tagNoteDef>& list) const;

    void SetTexts(const QString& title, const QString& mode, const QString& suffix);
    void SetDefaults();

    // Writes or reads the chant fields of the file, as the archive's direction says.
    void Serialize(CArchive& ar);
    void Store(CArchive& ar) const;
    // Ends with Layout. Throws CArchiveException on a damaged stream, the store partly read.
    void Load(CArchive& ar);

    // Work on copies of selected records, not on the store.
    static int MakeComplex(QList<tagNoteDef>& list);
    static void MakeSimple(QList<tagNoteDef>& list);

private:
    int FindIndexAt(int x) const;
};
