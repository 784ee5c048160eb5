/*
 * Owns the open chants and takes them through opening, saving, exporting and closing. Each entry
 * in m_docs holds a document with its path, title and folder, and an empty path marks an untitled
 * chant, for which Save has to ask for a name. Files are read into a fresh document that becomes
 * an entry only when the read succeeds; GABC, MEI and refused files enter as untitled. Callers get
 * plain pointers that last until CloseDocument. Failures are shown to the user here and come back
 * as null or false, as does a cancelled dialog.
 */
#include "DocManager.h"

#include "ChantFile.h"
#include "GabcDocument.h"
#include "LastFolder.h"
#include "MeiDocument.h"
#include "MusicXmlDocument.h"
#include "NMADoc.h"
#include "RecentFiles.h"
#include "Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

namespace neumora {
namespace {

const char kFilter[] = "Neumora Files (*.nma);;All Files (*)";
// Every file it opens together first: the Open dialog shows them all at once.
const char kOpenFilter[] = "Chant Files (*.nma *.gabc *.mei);;Neumora Files (*.nma);;GABC Files (*.gabc);;"
                           "MEI Files (*.mei);;All Files (*)";

// A chant's title as a file name: without the characters file systems refuse, or an empty text.
QString FileNameOf(const QString& title)
{
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    name = name.simplified();
    while (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString AbsolutePath(const QString& path)
{
    const QFileInfo fi(path);
    // The canonical path resolves links and "..", so two spellings of one file compare equal. It
    // is empty for a file that does not exist, hence the plain absolute path as the second choice.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

} // namespace

CDocManager::CDocManager(CRecentFileList& recent, QObject* parent)
    : QObject(parent)
    , m_recent(recent)
{
}

// Stands here because destroying the entries' unique_ptr needs the complete CNMADoc.
CDocManager::~CDocManager() = default;

// Gives null for a document that is not held here. The result points into m_docs, so do not keep
// it across an added or closed document.
CDocManager::Entry* CDocManager::Find(const CNMADoc* doc)
{
    for (Entry& e : m_docs)
        if (e.doc.get() == doc)
            return &e;
    return nullptr;
}

const CDocManager::Entry* CDocManager::Find(const CNMADoc* doc) const
{
    // The cast is sound because the other Find changes nothing itself.
    return const_cast<CDocManager*>(this)->Find(doc);
}

void CDocManager::ShowMessage(const QString& path, const QString& text, bool error)
{
    QMessageBox box(error ? QMessageBox::Warning : QMessageBox::Information, QStringLiteral("Neumora"),
        QDir::toNativeSeparators(AbsolutePath(path)) + u'\n' + text, QMessageBox::Ok, m_dialogParent);
    box.exec();
}

CNMADoc* CDocManager::NewDocument()
{
    return AddUntitledDocument(std::make_unique<CNMADoc>());
}

CNMADoc* CDocManager::AddUntitledDocument(std::unique_ptr<CNMADoc> doc, const QString& title, const QString& folder)
{
    // An untitled chant is a new one, also the empty chant a refused file opens as (read, it had
    // the switch off): its lyrics stay under their notes from the start.
    doc->m_lyricAnchors.m_bKeepUnderNotes = true;
    Entry e;
    e.doc = std::move(doc);
    // The counter moves only when no title is given, so an imported file uses up no number: New,
    // import, New gives "Neumora1", the file's name, "Neumora2".
    e.title = title.isEmpty() ? QStringLiteral("Neumora%1").arg(++m_nUntitled) : title;
    e.folder = folder;
    m_docs.push_back(std::move(e));
    // The document's address stays the same however its entry is moved, since the entry only holds
    // a pointer to it.
    return m_docs.back().doc.get();
}

CNMADoc* CDocManager::FindDocument(const QString& path) const
{
    // Stored paths went through the same AbsolutePath, which is what makes this plain comparison
    // work. Untitled chants have no path and are never found, so opening a GABC file twice gives
    // two documents.
    const QString wanted = AbsolutePath(path);
    for (const Entry& e : m_docs)
        if (!e.path.isEmpty() && e.path == wanted)
            return e.doc.get();
    return nullptr;
}

CNMADoc* CDocManager::OpenDocumentFile(const QString& path)
{
    // A file already open gives its existing document; a second copy could be saved over the first
    // one's changes.
    if (CNMADoc* open = FindDocument(path))
        return open;
    if (QFileInfo(path).suffix().compare(QLatin1String("gabc"), Qt::CaseInsensitive) == 0
        || QFileInfo(path).suffix().compare(QLatin1String("mei"), Qt::CaseInsensitive) == 0)
        return OpenGabcFile(path);
    // Read into a fresh document, so that a failed read leaves nothing behind.
    auto doc = std::make_unique<CNMADoc>();
    // A message may come with either outcome: with ok false it is shown as a warning, with ok true
    // as a notice, and the chant still opens.
    const ChantFileResult result = ReadChantFile(path, *doc);
    if (!result.ok) {
        ShowMessage(path, result.message.isEmpty() ? FailedToOpenMessage() : result.message, true);
        return nullptr;
    }
    if (!result.message.isEmpty())
        ShowMessage(path, result.message, false);
    // Whatever the read did to the flag, a chant just opened has no changes to ask about.
    doc->SetModifiedFlag(false);
    // Saving under the refused file's name would replace whatever it holds with an empty chant.
    if (result.refused)
        return AddUntitledDocument(std::move(doc));
    Entry e;
    e.doc = std::move(doc);
    e.path = AbsolutePath(path);
    e.title = QFileInfo(path).fileName();
    m_docs.push_back(std::move(e));
    m_recent.Add(path);
    return m_docs.back().doc.get();
}

CNMADoc* CDocManager::OpenEmbeddedFile(const QString& path)
{
    // OpenDocumentFile adds to the recent files. Comparing with the list from before takes out
    // what this call added and leaves a file the user had opened earlier.
    const QStringList recent = m_recent.Files();
    CNMADoc* doc = OpenDocumentFile(path);
    for (const QString& file : m_recent.Files())
        if (!recent.contains(file))
            m_recent.Remove(file);
    if (!doc)
        return nullptr;
    // No path means the file was refused or imported from GABC or MEI. Save could then not write
    // back to it, so the document is dropped again.
    if (PathName(doc).isEmpty()) {
        CloseDocument(doc);
        return nullptr;
    }
    // SaveTo reads this mark to keep the file out of the recent list at later saves.
    doc->SetEmbedded(true);
    return doc;
}

QString CDocManager::PromptOpenFileName(const CNMADoc* active)
{
    const QString path = QFileDialog::getOpenFileName(m_dialogParent, QStringLiteral("Open"), StartFolder(active),
        QString::fromLatin1(kOpenFilter));
    if (!path.isEmpty())
        RememberFolder(path);
    return path;
}

QString CDocManager::StartFolder(const CNMADoc* doc) const
{
    // The document's own folder comes first, then the folder it was imported from, then the last
    // one used, and finally Documents or, if that is no existing folder, the home folder. A null
    // document starts at the last one used.
    if (const Entry* e = doc ? Find(doc) : nullptr) {
        if (!e->path.isEmpty())
            return QFileInfo(e->path).absolutePath();
        if (!e->folder.isEmpty())
            return e->folder;
    }
    if (const QString last = ReadLastFolder(CAppSettings()); !last.isEmpty())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// For kyrie.nma and the suffix "mei" this gives kyrie.mei in the same folder. A new chant still
// titled "Title" takes its entry's title instead, such as Neumora1.nma. completeBaseName cuts only
// the last suffix, so a.b.nma keeps "a.b".
QString CDocManager::ProposedPath(const CNMADoc* doc, const QString& suffix) const
{
    const Entry* e = Find(doc);
    QString base;
    if (e && !e->path.isEmpty())
        base = QFileInfo(e->path).completeBaseName();
    else if (doc && doc->m_notation.m_strTitle != QLatin1String("Title")) // not a new chant's placeholder
        base = FileNameOf(doc->m_notation.m_strTitle);
    if (base.isEmpty() && e)
        base = QFileInfo(e->title).completeBaseName();
    return QDir(StartFolder(doc)).filePath(base + u'.' + suffix);
}

void CDocManager::RememberFolder(const QString& path)
{
    CAppSettings settings;
    RememberLastFolder(settings, path);
}

CNMADoc* CDocManager::OpenGabcFile(const QString& path)
{
    auto doc = std::make_unique<CNMADoc>();
    // Reads MEI as well as GABC, whatever the method's name; a suffix other than mei is taken as
    // GABC.
    const bool mei = QFileInfo(path).suffix().compare(QLatin1String("mei"), Qt::CaseInsensitive) == 0;
    const GabcFileResult result = mei ? ImportMeiFile(path, *doc) : ImportGabcFile(path, *doc);
    if (!result.ok) {
        ShowMessage(path, result.message, true);
        return nullptr;
    }
    ShowGabcNotes(path, QStringLiteral("Neumora has no place for some of what this %1 file holds:").arg(mei ? "MEI" : "GABC"),
                  result.notes);
    doc->SetModifiedFlag(false);
    // The recent list gets the imported file although the new entry has no path, so it can be
    // chosen again from there.
    m_recent.Add(path);
    // The chant is not the GABC file: saving it asks for a chant file's name.
    return AddUntitledDocument(std::move(doc), QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
}

void CDocManager::ShowGabcNotes(const QString& path, const QString& intro, const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    // Both texts go into one arg call, which fills the places in a single pass; chained calls
    // would also replace a "%2" that happens to stand in the intro.
    ShowMessage(path, QStringLiteral("%1\n\n- %2").arg(intro, notes.join(QStringLiteral("\n- "))), false);
}

bool CDocManager::ExportGabc(CNMADoc* doc)
{
    return ExportAs(doc, {"Export GABC", "GABC", "gabc", "GABC cannot say all of this chant; written as near as it can:",
                             [](const CNMADoc& d, const QString& path) { return ExportGabcFile(d, path); }});
}

bool CDocManager::ExportMei(CNMADoc* doc)
{
    return ExportAs(doc, {"Export MEI", "MEI", "mei", "MEI's neume notation cannot say all of this chant; written as near as it can:",
                             [](const CNMADoc& d, const QString& path) { return ExportMeiFile(d, path); }});
}

bool CDocManager::ExportMusicXml(CNMADoc* doc, int transpose)
{
    // The writer is called with a document and a path alone, so the lambda carries the
    // transposition by value.
    return ExportAs(doc, {"Export MusicXML", "MusicXML", "musicxml", "A MusicXML score cannot say all of this chant; written as near as it can:",
                             [transpose](const CNMADoc& d, const QString& path) { return ExportMusicXmlFile(d, path, transpose); }});
}

// The shared course of the exports: ask for a path, check the chant, write, show what the format
// could not hold. The document keeps its path and its modified flag, since an export does not
// count as saving.
bool CDocManager::ExportAs(CNMADoc* doc, const ExchangeExport& format)
{
    const Entry* e = Find(doc);
    if (!e)
        return false;
    const QString suffix = QLatin1String(format.suffix);
    QFileDialog dialog(m_dialogParent, QLatin1String(format.title), ProposedPath(doc, suffix),
        QStringLiteral("%1 Files (*.%2);;All Files (*)").arg(QLatin1String(format.kind), suffix));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without a suffix.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().first();
    RememberFolder(path);
    // Checked before the writer runs, so a damaged chant leaves an existing file at that path
    // untouched.
    if (const QString defect = ChantDefect(*doc); !defect.isEmpty()) {
        ShowMessage(path, DamagedChantMessage(path, defect, false), true);
        return false;
    }
    const GabcFileResult result = format.write(*doc, path);
    if (!result.ok) {
        ShowMessage(path, result.message, true);
        return false;
    }
    ShowGabcNotes(path, QLatin1String(format.notesIntro), result.notes);
    return true;
}

bool CDocManager::Save(CNMADoc* doc)
{
    const Entry* e = Find(doc);
    if (!e)
        return false;
    // False can also mean that the user cancelled the dialog, which SaveModified passes on to stop
    // a close.
    return e->path.isEmpty() ? SaveAs(doc) : SaveTo(doc, e->path);
}

bool CDocManager::SaveAs(CNMADoc* doc)
{
    const Entry* e = Find(doc);
    if (!e)
        return false;
    // A chant read from a GABC file is proposed as a chant file beside it, never as that file.
    const QString path = PromptSaveFileName(QStringLiteral("Save As"), e->path.isEmpty() ? ProposedPath(doc, QStringLiteral("nma")) : e->path);
    return !path.isEmpty() && SaveTo(doc, path);
}

bool CDocManager::SaveCopyAs(CNMADoc* doc)
{
    const Entry* e = Find(doc);
    if (!e)
        return false;
    // Proposing the document's own file would make Enter overwrite what the copy is to keep apart.
    const QFileInfo own(ProposedPath(doc, QStringLiteral("nma")));
    // For kyrie.nma the dialog proposes "kyrie copy.nma" in the same folder.
    const QString proposed = own.dir().filePath(own.completeBaseName() + QStringLiteral(" copy.nma"));
    const QString path = PromptSaveFileName(QStringLiteral("Save Copy As"), proposed);
    if (path.isEmpty())
        return false;
    // Written directly and not through SaveTo, which would move the document to the copy's path
    // and clear its modified flag.
    const ChantFileResult result = WriteChantFile(path, *doc);
    if (!result.ok) {
        ShowMessage(path, result.message.isEmpty() ? QStringLiteral("Failed to save document.") : result.message, true);
        return false;
    }
    // The path here is the copy's, so a receiver must not take it for the document's own; PathName
    // gives that one.
    emit saved(doc, path);
    return true;
}

QString CDocManager::PromptSaveFileName(const QString& title, const QString& start)
{
    QFileDialog dialog(m_dialogParent, title, start, QString::fromLatin1(kFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("nma"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    RememberFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

bool CDocManager::SaveTo(CNMADoc* doc, const QString& path)
{
    Entry* e = Find(doc);
    if (!e)
        return false;
    const ChantFileResult result = WriteChantFile(path, *doc);
    if (!result.ok) {
        ShowMessage(path, result.message.isEmpty() ? QStringLiteral("Failed to save document.") : result.message, true);
        return false;
    }
    // Cleared only after the write succeeded, so a failed save still leads to the question at
    // closing.
    doc->SetModifiedFlag(false);
    // Taken after the write, because a new file has a canonical path only once it exists.
    const QString absolute = AbsolutePath(path);
    // True at the first save of an untitled chant and when Save As picks another file; a plain
    // Save emits no titleChanged.
    if (e->path != absolute) {
        e->path = absolute;
        e->title = QFileInfo(path).fileName();
        emit titleChanged(doc);
    }
    // An embedded chant's file is the other program's storage, not one the user opens.
    if (!doc->IsEmbedded())
        m_recent.Add(path);
    emit saved(doc, path);
    return true;
}

bool CDocManager::SaveModified(CNMADoc* doc)
{
    const Entry* e = Find(doc);
    // True means the caller may go on, so a document that is unknown or unchanged passes without a
    // question.
    if (!e || !doc->IsModified())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Neumora"), QStringLiteral("Save changes to %1?").arg(e->title),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_dialogParent);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        // Passing on the result makes a failed save or a cancelled Save As count like Cancel here.
        // No goes on with the flag still set.
        return Save(doc);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CDocManager::SaveAllModified()
{
    // Stops at the first refusal; chants saved before it stay saved.
    for (CNMADoc* doc : Documents())
        if (!SaveModified(doc))
            return false;
    return true;
}

void CDocManager::CloseDocument(CNMADoc* doc)
{
    // Destroys the document without asking, so SaveModified comes first where changes matter, and
    // views must be gone by then. An unknown document changes nothing.
    std::erase_if(m_docs, [doc](const Entry& e) { return e.doc.get() == doc; });
}

QList<CNMADoc*> CDocManager::Documents() const
{
    QList<CNMADoc*> docs;
    for (const Entry& e : m_docs)
        docs.append(e.doc.get());
    return docs;
}

QString CDocManager::Title(const CNMADoc* doc) const
{
    const Entry* e = Find(doc);
    return e ? e->title : QString();
}

QString CDocManager::PathName(const CNMADoc* doc) const
{
    // Empty for an untitled chant as well as for an unknown document.
    const Entry* e = Find(doc);
    return e ? e->path : QString();
}

} // namespace neumora
