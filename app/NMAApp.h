// The application object: brings the editor up in order and keeps the per-user settings.
#pragma once

#include "DocManager.h"
#include "MainFrame.h"
#include "RecentFiles.h"
#include "WindowPosition.h"

#include <QStringList>

#include <functional>
#include <memory>

class CMidiInput;

namespace neumora {

class CForeignWindow;
class CInPlaceFrame;
class CMidiInputChoice;

// The chant font the program ships, made available to it.
ChantFontLoader DefaultChantFontLoader();

class CNMAApp {
public:
    explicit CNMAApp(ChantFontLoader loadFont = DefaultChantFontLoader());
    // Saves the window position.
    ~CNMAApp();
    CNMAApp(const CNMAApp&) = delete;
    CNMAApp& operator=(const CNMAApp&) = delete;

    // Reads the settings, creates the main window (which ends the program when the chant font
    // is missing), opens the files named, or a new chant when none is, and shows the window.
    // False: the program ends.
    bool InitInstance(const QStringList& files);
    // The same start, with the one chant of another program's document instead: its menus say
    // Update for Save, and the program ends when the file cannot be read.
    bool InitEmbedded(const QString& file);
    // The chant of FILE edited inside the window `container` of another program (XEmbed), in an
    // in-place frame; the main window stays out of sight. FILE need not exist yet: a new object
    // gets the small page of a new embedded chant. ended is called with the program's exit code
    // when the editing ends. False (with the reason on standard error or shown) when the window
    // or the file is not there to edit.
    bool InitInPlace(const QString& container, const QString& file, std::function<void(int)> ended);
    CInPlaceFrame* InPlaceFrame() const { return m_pInPlaceFrame.get(); }

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CDocManager& Docs() { return m_docs; }
    CRecentFileList& RecentFiles() { return m_recent; }
    const WindowRect& AppPosition() const { return m_placement.rect; }
    bool AppMaximized() const { return m_placement.maximized; }

    // Opens the chosen MIDI input port (the first one when none was chosen); without one the
    // program simply gets no notes. Closed when the application object goes.
    void OpenMidiInput();
    void CloseMidiInput();
    CMidiInput* MidiInput() const { return m_hMidiIn.get(); }
    CMidiInputChoice* MidiInputChoice() const { return m_pMidiChoice.get(); }

private:
    // Settings and main window; false when the program cannot run.
    bool CreateMainFrame();

    ChantFontLoader m_loadFont;
    // m_rcAppPosition and whether the window was maximised.
    WindowPlacement m_placement;
    bool m_bSettingsRead = false;
    CRecentFileList m_recent;
    CDocManager m_docs;
    std::unique_ptr<CMidiInput> m_hMidiIn;
    std::unique_ptr<CMidiInputChoice> m_pMidiChoice;
    // The container's window outlives the frame embedded in it.
    std::unique_ptr<CForeignWindow> m_pContainer;
    // Last, so that the windows go before the documents they show.
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CInPlaceFrame> m_pInPlaceFrame;
};

} // namespace neumora
