// What a text editor on the page needs of the view it sits on.
#pragma once

#include <memory>

class CDeviceContext;
class QWidget;

// The view's four zoom values; the editor remembers those its font was last made for.
struct tagZoomValues
{
    int nNumX = 100;
    int nNumY = 100;
    int nDenX = 100;
    int nDenY = 100;
    friend bool operator==(const tagZoomValues&, const tagZoomValues&) = default;
};

class CMetaEditHost
{
public:
    virtual ~CMetaEditHost() = default;
    // The widget the editors are children of (the view's viewport).
    virtual QWidget* EditorParent() = 0;
    // A context of the editor parent with the view's mapping and note-font scale applied.
    virtual std::unique_ptr<CDeviceContext> GetPreparedDC() = 0;
    virtual tagZoomValues ZoomValues() const = 0;
    // Gathers every editor's text back into the chant and marks the document modified.
    virtual void CommitTextFields() = 0;
};
