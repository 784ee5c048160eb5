#pragma once
// The view's text controls (title, mode, initial letter, one lyric line per staff line) come from
// the editing layer, which implements this interface; the view only says when and where.
#include "LayoutTypes.h"

#include <QString>

class CDeviceContext;

class ITextControls {
public:
    virtual ~ITextControls() = default;
    // A control for the element of that line over rect (layout units), showing text first; nullptr
    // for none. Called while the line is laid out.
    virtual CMetaEdit* CreateControl(TextElement element, int line, const tagRect& rect, const QString& text) = 0;
    virtual void DestroyControl(CMetaEdit* control) = 0;
    virtual void ShowControl(CMetaEdit* control, bool show) = 0;
    // Follows scrolling and zoom: dc is the screen paint's context.
    virtual void PlaceControl(CMetaEdit* control, CDeviceContext& dc) = 0;
    // Draws the control's text into a context that is not the screen (print, preview, export).
    virtual void PrintControl(CMetaEdit* control, CDeviceContext& dc) = 0;
    // Texts back into the chant before the lines go, and the lyric lines out to new controls.
    virtual void CommitTextFields() = 0;
    virtual void DistributeLyrics() = 0;
};
