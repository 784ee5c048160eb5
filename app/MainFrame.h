// The main window: the chant windows, the menus, the toolbar, the status bar and the input bar.
#pragma once

#include "CommandTable.h"
#include "Menus.h"
#include "ViewHost.h"
#include "WindowPosition.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class CMidiInput;
class CNMADoc;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace neumora {

class CChildFrame;
class CContextHelp;
class CCommandRouter;
class CCommands;
class COptionsCommand;
class CPlaybackCommands;
class CPrintCommands;
class CDocManager;
class CLockKeyIndicators;
class CPageDragHandle;
class CPageFitPane;
class CPagePane;
class CRecentFileList;
class CRecentFileMenu;

// Makes the chant font available; answers false with the reason in *error.
using ChantFontLoader = std::function<bool(QString* error)>;

class CMainFrame : public QMainWindow, public ICommandTarget, public IViewHost {
    Q_OBJECT
public:
    // placement is the application's copy of the window's place: the window starts there and
    // stores its place there when it closes.
    CMainFrame(CDocManager& docs, CRecentFileList& recent, WindowPlacement& placement);
    ~CMainFrame() override;

    // Makes sure of the chant font, then builds the bars and places the window; false when the
    // program cannot run (the font's message has been shown).
    bool Create(const ChantFontLoader& loadFont);

    // Opens a chant file in a new window, or brings forward the window that shows it already.
    bool OpenFile(const QString& path);
    // Opens a chant file that belongs to another program's document: Update writes it back there.
    // False (with the reason shown) when the file cannot be read.
    bool OpenEmbedded(const QString& path);
    CChildFrame* NewDocumentWindow();
    // Another window onto the same document.
    CChildFrame* NewWindow(CNMADoc* doc);

    CChildFrame* ActiveChild() const;
    QList<CChildFrame*> Children(const CNMADoc* doc = nullptr) const;
    CCommands& Commands() const { return *m_commands; }
    CCommandRouter& Router() const { return *m_router; }
    // The window's own commands (files, bars, windows, help), asked after the active chant's.
    CCommandTable& CommandTable() override { return m_commandTable; }
    QMdiArea* MdiArea() const { return m_mdi; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    QDockWidget* InputBarWindow() const { return m_wndInputBar; }
    // IViewHost, for the chant views of this window.
    bool IsInPlace() const override { return false; }
    CInputBarLink* InputBar() override;
    QAction* CommandAction(int id) override;
    void ShowStatusMessage(const QString& text) override;
    CPlaybackCommands* Playback() const { return m_playback; }
    CLockKeyIndicators* LockKeyIndicators() const { return m_indicators; }
    CPageDragHandle* PageDragHandle() const { return m_pageHandle; }
    CPageFitPane* PageFitPane() const { return m_pageFit; }
    CPagePane* PagePane() const { return m_page; }
    // Installs the floating input bar; the toggle command shows and hides it from then on.
    void SetInputBar(QDockWidget* bar);
    // In-place editing has its own bar: this window's goes for the rest of the run.
    void DestroyInputBar();
    // The floating bar's place on a first start: beside the window, clear of its menus.
    void PlaceInputBarFirst();
    // Key presses of the MIDI input go to the active chant view; the port menu joins the View
    // menus.
    void SetMidiInput(CMidiInput* input, QMenu* portMenu);
    // MM_MIM_DATA: the key of a packed note-on to the active view.
    void OnMidiData(uint32_t packed);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateToolBar();
    void CreateStatusBar();
    void ConnectCommands();
    void OnActiveChildChanged();
    void UpdateFrameCommands();
    void UpdateTitles(const CNMADoc* doc);
    void SetFrameTitle(const CChildFrame* active);
    void UpdateModifiedMark();
    void UpdateWindowList();
    bool CanCloseChild(CChildFrame* child);
    void OnChildDestroyed(CChildFrame* child, CNMADoc* doc);
    CChildFrame* AddChild(CNMADoc* doc);
    void PlaceChild(CChildFrame* child, int order);
    // The floating input bar held back at the first show, once the frame has been drawn.
    void ShowInputBarAfterFrame();
    void CloseDocumentWindows(CNMADoc* doc);
    void OnFileOpen();
    void OnCopyPageAsPicture();
    void OnDocumentSaved(CNMADoc* doc, const QString& path);
    CNMADoc* ActiveDocument() const;
    void OnRecentFile(const QString& path);
    void ArrangeIcons();
    // The program's name in the window title and the message boxes.
    static QString AppName() { return QStringLiteral("Neumora"); }

    CDocManager& m_docs;
    CRecentFileList& m_recent;
    WindowPlacement& m_placement;
    CCommands* m_commands = nullptr;
    ::CCommandTable m_commandTable;
    CCommandRouter* m_router = nullptr;
    CPrintCommands* m_print = nullptr;
    COptionsCommand* m_options = nullptr;
    CPlaybackCommands* m_playback = nullptr;
    CContextHelp* m_contextHelp = nullptr;
    CRecentFileMenu* m_recentMenu = nullptr;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QDockWidget* m_wndInputBar = nullptr;
    CLockKeyIndicators* m_indicators = nullptr;
    CPageDragHandle* m_pageHandle = nullptr;
    CPageFitPane* m_pageFit = nullptr;
    CPagePane* m_page = nullptr;
    MainMenus m_menus;
    const QList<QMenu*>* m_pShownMenus = nullptr;
    bool m_bPlaced = false;
    bool m_bBarAfterFrame = false;   // the input bar waits for the frame's first show
    QPointer<QDockWidget> m_pBarAfterFirstFrame;   // and then for its first picture
    QString m_strTitle;
    QList<CChildFrame*> m_children;
    QList<QAction*> m_windowListItems;
};

} // namespace neumora
