#pragma once
// Readable failures: how a failing comparison shows the project's types. A test includes this
// rather than declaring printers of its own.
#include "LyricAnchors.h"
#include "NoteDef.h"
#include "Rect.h"
#include "RecordChange.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

inline void PrintTo(const tagRect& r, std::ostream* os)
{
    *os << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}

// A record as glyph, step, flags (hex) and place in a neume, then its box and gap from the layout.
inline void PrintTo(const tagNoteDef& n, std::ostream* os)
{
    *os << '\'' << n.glyph << "' step " << n.step << " flags 0x" << std::hex << n.flags << std::dec << " part "
        << n.complexPart << " at ";
    PrintTo(n.rect, os);
    *os << " gap " << n.gap;
}

inline void PrintTo(const tagRecordChange& c, std::ostream* os)
{
    *os << "{first " << c.first << ", removed " << c.removed << ", added " << c.added << '}';
}

inline void PrintTo(const tagLyricAnchor& a, std::ostream* os)
{
    *os << '{' << a.nRecord << ", \"" << a.strSyllable.toStdString() << '"' << (a.bHyphenAfter ? " -" : "") << '}';
}
