// What a container sees of a chant it holds: the object stores itself, says how large it is and
// draws its picture. Containers on this platform are the clipboard, drag and drop, the picture file
// kept beside the chant and the embedded window.
#pragma once

#include <QRect>
#include <QSize>

class CArchive;
class CDeviceContext;

namespace neumora {

enum class DrawAspect { Content, Thumbnail, Icon, DocPrint };

class IEmbeddedObject {
public:
    virtual ~IEmbeddedObject() = default;

    // Stores the object into the archive or reads it back; false when a read met a stream of
    // another format version. A damaged stream throws CArchiveException.
    virtual bool Serialize(CArchive& ar) = 0;
    // The object's size in hundredths of a millimetre; false when it has none for that aspect.
    virtual bool OnGetExtent(DrawAspect aspect, QSize& size) = 0;
    // Draws the whole object into the context, whose viewport the caller has set to the rectangle
    // to fill; size is the extent the container holds.
    virtual bool OnDraw(CDeviceContext& dc, QSize& size) = 0;
};

// As a container draws an object: the viewport set to rect (device units), then the object's own
// drawing.
void DrawEmbeddedObject(IEmbeddedObject& object, CDeviceContext& dc, const QRect& rect);

} // namespace neumora
