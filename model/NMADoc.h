#pragma once
// The document: one open chant with its page and typography settings (m_settings). The views
// read and the settings dialogs write the members directly; every edit of the chant commits
// through NotationChanged.
#include "DocSettings.h"
#include "LyricAnchors.h"
#include "Notation.h"
#include "Rect.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CArchive;

class CNMADoc : public QObject
{
    Q_OBJECT

public:
    // Version of the chant stream this program reads and writes.
    static constexpr int kFormatVersion = 3;

    explicit CNMADoc(QObject* parent = nullptr);

    tagDocSettings m_settings;
    CNotation m_notation;
    // Where the syllables of m_notation's lyric lines belong; saved beside the chant stream. A new
    // document keeps its lyrics under their notes (the switch on).
    CLyricAnchors m_lyricAnchors;
    // The headers of the GABC file the chant was imported from, written back with it on export;
    // saved beside the chant stream.
    QList<QPair<QString, QString>> m_gabcHeaders;
    int m_bInitialised = 0;    // loaded or laid out once; not saved

    int SetPageSize(int width, int height);
    void ShowAllTexts();
    void SetFontDefaults();
    // The commit point of every edit: re-lays the strip and marks the document modified.
    void NotationChanged();
    // Gives a new embedded object its small page the first time it is laid out.
    void InitEmbeddedPage();

    // Writes the chant stream, or reads it. Reading answers false when the stream is of another
    // format version: nothing after the version is read and the document keeps its defaults.
    // A damaged stream throws CArchiveException, with the document partly read.
    bool Serialize(CArchive& ar);
    void Store(CArchive& ar) const;
    bool Load(CArchive& ar);

    // Takes over everything a chant file holds, and m_bInitialised, from other.
    void CopyContentFrom(const CNMADoc& other);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    bool IsEmbedded() const { return m_bEmbedded; }
    void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }

    // The windows that show this document, in the order they were made; a view that is destroyed
    // drops out by itself. The first one draws the pictures of the chant for other programs.
    void AddView(QObject* view);
    void RemoveView(QObject* view);
    QObject* GetFirstView() const;

    // What the editing layer keeps for this document (its undo history): made there on first use,
    // handed over once and owned by the document from then on.
    QObject* EditHistory() const { return m_pEditHistory; }
    void SetEditHistory(QObject* history);

signals:
    void modifiedChanged(bool modified);
    // Every edit of the chant, after NotationChanged has re-laid it (playback stops on it).
    void notationChanged();
    // An embedded object asks the application to keep its main window out of sight.
    void hideMainWindowRequested();

private:
    bool m_bModified = false;
    bool m_bEmbedded = false;
    QList<QPointer<QObject>> m_views;
    QPointer<QObject> m_pEditHistory;
};
