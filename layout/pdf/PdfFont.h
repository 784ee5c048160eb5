#pragma once
// A face as a PDF font: a composite font whose character codes are the face's glyph ids, two bytes
// each, with the widths of the glyphs drawn, a map back to the text they stand for (so the text can
// be searched and copied) and the face's subset embedded.
#include "SfntFont.h"

#include <QHash>

#include <memory>

class CPdfObjects;

class CPdfFont {
public:
    // resource: the name the pages' content streams use for it.
    CPdfFont(std::shared_ptr<const neumora::sfnt::CSfntFont> face, QByteArray resource);

    const QByteArray& Resource() const { return m_resource; }
    // Marks the glyph drawn, standing for the text given (the first text given for a glyph is kept).
    // Its width in thousandths of the em, as the font's widths give it to a reader.
    double Use(quint32 glyph, QStringView text);
    double Width(quint32 glyph) const;

    // The font's objects, the first of them (the font itself) with the number given.
    void Write(CPdfObjects& out, int number) const;

private:
    QByteArray SubsetName() const;
    QByteArray Widths() const;
    QByteArray ToUnicode() const;
    QByteArray Descriptor(const QByteArray& name, int file) const;

    std::shared_ptr<const neumora::sfnt::CSfntFont> m_face;
    QByteArray m_resource;
    double m_unit; // thousandths of the em per font unit
    QHash<quint32, QString> m_used;
};
