#pragma once
// What a chant view needs of the frame it is shown in. The main window and the in-place frame both
// implement it and hand it to the views they make; a view without a host (in tests, in a benchmark)
// is an ordinary window with no bars and no frame commands.
class CInputBarLink;
class QAction;
class QString;

class IViewHost {
public:
    virtual ~IViewHost() = default;
    // The chant is edited inside another program's window: the container keeps the zoom, and the
    // context menu is the in-place one.
    virtual bool IsInPlace() const = 0;
    // The bar the frame's views announce themselves to; nullptr when the frame has none.
    virtual CInputBarLink* InputBar() = 0;
    // The frame's action of a command, which routes it to the active view or the frame and shows
    // its state; nullptr when the frame has no such command.
    virtual QAction* CommandAction(int id) = 0;
    // A message in the frame's status bar, where it has one.
    virtual void ShowStatusMessage(const QString& text) = 0;
};
