// The open chant documents: new, open, save, save as, close, and the question about unsaved
// changes. It knows nothing of windows; the main window shows each document in child frames.
#pragma once

#include "FilePlaces.h"
#include "GabcDocument.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CNMADoc;
class QWidget;

namespace neumora {

class CRecentFileList;

class CDocManager : public QObject, public IFilePlaces {
    Q_OBJECT
public:
    explicit CDocManager(CRecentFileList& recent, QObject* parent = nullptr);
    ~CDocManager() override;

    // Owner of the message boxes and file dialogs.
    void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // A new chant with the defaults, titled "Neumora1", "Neumora2"...
    CNMADoc* NewDocument();
    // Takes in a document that has no file of its own (read from a file that is not a chant
    // file, or converted from another format): Save asks for a name and never writes to the
    // file it came from. Titled like a new chant unless a title is given.
    // folder: where the chant was read from (an imported file), where Save As starts.
    CNMADoc* AddUntitledDocument(std::unique_ptr<CNMADoc> doc, const QString& title = {}, const QString& folder = {});
    // Reads the file into a new document; a document already open from that file is answered
    // instead. A file that cannot be read has its message shown and gives nullptr. A file that
    // is not a chant of this format has its message shown and opens as a new untitled chant,
    // off the recent-file list. A GABC file (".gabc") opens as a new untitled chant titled with
    // the file's name.
    CNMADoc* OpenDocumentFile(const QString& path);
    // Reads a chant that belongs to another program's document: it stays off the recent-file
    // list, and a file that cannot be read as a chant gives nullptr (the reason shown), never some
    // other chant that writing back would put in the other program's storage.
    CNMADoc* OpenEmbeddedFile(const QString& path);
    CNMADoc* FindDocument(const QString& path) const;
    // Asks for a chant file to open; empty when cancelled.
    // The Open dialog, starting where a dialog about the active chant (doc, or none) starts.
    QString PromptOpenFileName(const CNMADoc* active = nullptr);
    // Where a file dialog about doc starts: the folder of its file (or of the GABC file it was read
    // from), else the folder last used in a file dialog (kept in the settings), else the user's
    // Documents folder; never the working folder.
    QString StartFolder(const CNMADoc* doc) const;
    // The file proposed for doc with this suffix ("nma", "gabc", "mid"): its file's name, or for a
    // chant without one its title, in StartFolder.
    QString ProposedPath(const CNMADoc* doc, const QString& suffix) const override;
    void ChosenFile(const QString& path) const override { RememberFolder(path); }
    // A file chosen in a dialog: its folder is where the next dialog without a chant of its own starts.
    static void RememberFolder(const QString& path);
    // Asks where to write the document as GABC and writes it there; false when cancelled or failed
    // (a failure has been reported). What GABC cannot say is told after the export.
    bool ExportGabc(CNMADoc* doc);
    // The same for MEI neume notation, and for a MusicXML score transposed by the given semitones.
    bool ExportMei(CNMADoc* doc);
    bool ExportMusicXml(CNMADoc* doc, int transpose);

    // Save answers false when nothing was written (cancelled or failed); a failure has been
    // reported and the document stays modified.
    bool Save(CNMADoc* doc);
    bool SaveAs(CNMADoc* doc);
    bool SaveTo(CNMADoc* doc, const QString& path);
    // Writes the document to a file it asks for, and leaves the document as it was: its name, its
    // file and its unsaved changes.
    bool SaveCopyAs(CNMADoc* doc);

    // Asks "Save changes to ...?" for a modified document: Yes saves, No discards, Cancel
    // answers false so that nothing is closed.
    bool SaveModified(CNMADoc* doc);
    bool SaveAllModified();
    void CloseDocument(CNMADoc* doc);

    QList<CNMADoc*> Documents() const;
    QString Title(const CNMADoc* doc) const;
    QString PathName(const CNMADoc* doc) const;

signals:
    void titleChanged(CNMADoc* doc);
    // The document has just been written whole to path (a save, or a copy).
    void saved(CNMADoc* doc, const QString& path);

private:
    struct Entry {
        std::unique_ptr<CNMADoc> doc;
        QString path;
        QString title;
        QString folder;
    };
    Entry* Find(const CNMADoc* doc);
    const Entry* Find(const CNMADoc* doc) const;
    // The file's name leads the message, so that the user knows which file it is about.
    void ShowMessage(const QString& path, const QString& text, bool error);
    QString PromptSaveFileName(const QString& title, const QString& start);
    // Reads a GABC or MEI file as a new untitled chant.
    CNMADoc* OpenGabcFile(const QString& path);
    struct ExchangeExport
    {
        const char* title;       // of the file dialog
        const char* kind;        // the format's name in the dialog's filter
        const char* suffix;
        const char* notesIntro;  // before the list of what the format could not say
        std::function<GabcFileResult(const CNMADoc&, const QString&)> write;
    };
    bool ExportAs(CNMADoc* doc, const ExchangeExport& format);
    // The notes of a GABC import or export, when there are any.
    void ShowGabcNotes(const QString& path, const QString& intro, const QStringList& notes);

    CRecentFileList& m_recent;
    std::vector<Entry> m_docs;
    int m_nUntitled = 0;
    QPointer<QWidget> m_dialogParent;
};

} // namespace neumora
