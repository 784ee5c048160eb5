// The frame of a chant edited inside another program's window (XEmbed): the menus, toolbar and
// accelerators of in-place editing, its own input bar, and the resize bar whose drags give the
// chant a new page size. Esc ends the editing: the chant goes back into its file, the container's
// storage, and the program ends.
#pragma once

#include "CommandTable.h"
#include "ModalHold.h"
#include "ViewHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <functional>

class CNMADoc;
class CNMAView;
class QDockWidget;
class QToolBar;

namespace neumora {

class CCommandRouter;
class CCommands;
class CContextHelp;
class CDocManager;
class CForeignWindow;
class COptionsCommand;
class CResizeBar;

class CInPlaceFrame : public QMainWindow, public ICommandTarget, public IViewHost {
    Q_OBJECT
public:
    // path is the container's storage for the chant; ended is called with the program's exit
    // code once the editing has ended.
    CInPlaceFrame(CDocManager& docs, CNMADoc* doc, const QString& path, std::function<void(int)> ended);
    ~CInPlaceFrame() override;

    // The resize bar and the view of the document inside it; false when they cannot be made.
    bool OnCreate();
    // The toolbar and the input bar of in-place editing; then the main window's bar is destroyed
    // by destroyMainInputBar. False when a bar cannot be made.
    bool OnCreateControlBars(std::function<void()> destroyMainInputBar);
    // Becomes the child of the container's window and shows itself there.
    void Embed(CForeignWindow& container);

    CCommandTable& CommandTable() override { return m_commandTable; }
    // IViewHost, for the view of the chant.
    bool IsInPlace() const override { return true; }
    CInputBarLink* InputBar() override;
    QAction* CommandAction(int id) override;
    // In-place editing has no status bar: the message goes nowhere.
    void ShowStatusMessage(const QString&) override {}
    CCommands& Commands() const { return *m_commands; }
    CNMAView* View() const { return m_pView; }
    CNMADoc* Document() const { return m_pDoc; }
    CResizeBar* ResizeBar() const { return m_wndResizeBar; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    QDockWidget* InputBarWindow() const { return m_wndInputBar; }
    // The object's rectangle in the container (the resize bar's coordinates).
    QRect ItemRect() const { return m_rcItem; }

    // MM_MIM_DATA: the key of a packed note-on to the view.
    void OnMidiData(uint32_t packed);
    // The container gave the object new room: the object's rectangle is fitted into it and the
    // view takes the container's zoom, the rectangle against the page's extent.
    void OnSetItemRects();
    // WM_SIZECHILD: the object dragged to a new rectangle gets a page of that size.
    void OnSizeChild(const QRect& rect);
    // Command 32769: writes the chant back, tells the item, and ends. A chant that cannot be
    // written stays open (the failure has been told).
    bool OnDeactivate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectCommands();
    void PlaceInputBar();

    CDocManager& m_docs;
    CNMADoc* m_pDoc;
    QString m_strPath;
    std::function<void(int)> m_ended;
    CCommands* m_commands = nullptr;
    ::CCommandTable m_commandTable;
    CCommandRouter* m_router = nullptr;
    COptionsCommand* m_options = nullptr;
    CContextHelp* m_contextHelp = nullptr;
    CResizeBar* m_wndResizeBar = nullptr;
    CNMAView* m_pView = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QDockWidget* m_wndInputBar = nullptr;
    QPointer<CForeignWindow> m_container;
    QRect m_rcItem;
    QSize m_sizeContainer; // the container's window, as last heard
    QSize m_sizeExtent;  // the page's extent in pixels, and the rectangle fitted for it, last time
    QSize m_sizeFitted;
    bool m_bEnded = false;
    CModalHold m_hold; // a resize waits while a modal dialog runs
};

} // namespace neumora
