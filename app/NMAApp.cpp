#include "NMAApp.h"

#include "ForeignWindow.h"
#include "InPlaceFrame.h"
#include "MidiInput.h"
#include "NMADoc.h"
#include "MidiInputChoice.h"
#include "MidiPortMenu.h"
#include "Settings.h"

#include "ChantFont.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QScreen>

namespace neumora {

ChantFontLoader DefaultChantFontLoader()
{
    return [](QString* error) { return LoadChantFont(error); };
}

CNMAApp::CNMAApp(ChantFontLoader loadFont)
    : m_loadFont(std::move(loadFont))
    , m_docs(m_recent)
{
}

CNMAApp::~CNMAApp()
{
    CloseMidiInput();
    m_pInPlaceFrame.reset();
    m_pMainFrame.reset();
    // Only a run that read the position writes it back, never the untouched default.
    if (!m_bSettingsRead)
        return;
    CAppSettings settings;
    WriteAppPosition(settings, m_placement.rect);
    WriteAppMaximized(settings, m_placement.maximized);
}

bool CNMAApp::CreateMainFrame()
{
    {
        CAppSettings settings;
        m_recent.ReadList(settings);
        // A first start opens at a size that suits the screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_placement = ReadWindowPlacement(settings, screen ? std::optional(screen->availableGeometry()) : std::nullopt);
        m_bSettingsRead = true;
    }
    // Written at every change, so that a list survives however the program ends.
    QObject::connect(&m_recent, &CRecentFileList::changed, &m_recent, [this] {
        CAppSettings settings;
        m_recent.WriteList(settings);
    });

    // The chant font before the frame's bars measure their text: adding a font empties Qt's
    // cache of loaded fonts, and every font in use would be looked up and loaded again.
    QString fontError;
    const bool fontLoaded = m_loadFont(&fontError);
    m_pMainFrame = std::make_unique<CMainFrame>(m_docs, m_recent, m_placement);
    if (!m_pMainFrame->Create([&](QString* error) {
            *error = fontError;
            return fontLoaded;
        }))
        return false;
    m_docs.SetDialogParent(m_pMainFrame.get());
    OpenMidiInput();
    return true;
}

bool CNMAApp::InitEmbedded(const QString& file)
{
    if (!CreateMainFrame() || !m_pMainFrame->OpenEmbedded(file))
        return false;
    m_pMainFrame->show();
    return true;
}

bool CNMAApp::InitInPlace(const QString& container, const QString& file, std::function<void(int)> ended)
{
    // The container first: a window that is not there must cost nothing, least of all the file.
    QString error;
    const std::optional<WId> id = ParseWindowId(container);
    if (id)
        m_pContainer = CForeignWindow::Find(*id, &error);
    else
        error = QStringLiteral("\"%1\" is not a window id (a number such as 0x1e00003).").arg(container);
    if (!m_pContainer) {
        QTextStream(stderr) << "Neumora: " << error << '\n';
        return false;
    }
    if (!CreateMainFrame())
        return false;
    CNMADoc* doc = nullptr;
    if (QFileInfo::exists(file)) {
        doc = m_docs.OpenEmbeddedFile(file);
    } else {
        // A new object: the container names the storage it will read back.
        doc = m_docs.AddUntitledDocument(std::make_unique<CNMADoc>(), QFileInfo(file).fileName());
        doc->SetEmbedded(true);
    }
    if (!doc) {
        QTextStream(stderr) << "Neumora: " << file << " cannot be edited as a chant; it is left as it was.\n";
        return false;
    }
    m_pInPlaceFrame = std::make_unique<CInPlaceFrame>(m_docs, doc, QFileInfo(file).absoluteFilePath(), std::move(ended));
    CInPlaceFrame* frame = m_pInPlaceFrame.get();
    if (!frame->OnCreate() || !frame->OnCreateControlBars([this] { m_pMainFrame->DestroyInputBar(); }))
        return false;
    // MIDI keys go to the window the chant is edited in.
    if (m_hMidiIn) {
        QObject::disconnect(m_hMidiIn.get(), &CMidiInput::midiData, m_pMainFrame.get(), nullptr);
        QObject::connect(m_hMidiIn.get(), &CMidiInput::midiData, frame, [frame](uint32_t packed) { frame->OnMidiData(packed); });
    }
    m_docs.SetDialogParent(frame);
    frame->Embed(*m_pContainer);
    return true;
}

bool CNMAApp::InitInstance(const QStringList& files)
{
    if (!CreateMainFrame())
        return false;
    if (files.isEmpty()) {
        m_pMainFrame->NewDocumentWindow();
    } else {
        // Files that cannot be opened have said why; the program carries on with the others.
        int opened = 0;
        for (const QString& file : files)
            opened += m_pMainFrame->OpenFile(file) ? 1 : 0;
        if (opened == 0)
            return false;
    }
    if (m_placement.maximized)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    return true;
}

void CNMAApp::OpenMidiInput()
{
    CloseMidiInput();
    m_hMidiIn = std::make_unique<CMidiInput>();
    m_pMidiChoice = std::make_unique<CMidiInputChoice>(*m_hMidiIn);
    m_pMainFrame->SetMidiInput(m_hMidiIn.get(), m_pMidiChoice->CreateMenu(m_pMainFrame.get()));
    m_pMidiChoice->RefreshInBackground();
}

void CNMAApp::CloseMidiInput()
{
    m_pMidiChoice.reset();
    m_hMidiIn.reset();
}

} // namespace neumora
