#pragma once
// What every fuzz input must keep true once a document has been read from it.
#include "ChantFile.h"
#include "NMADoc.h"

#include <cstdlib>

inline void CheckReadDocument(const neumora::ChantFileResult& r, const CNMADoc& doc)
{
    const CNotation& n = doc.m_notation;
    if (n.m_nCount < 0 || n.m_nCount > MAX_NOTES)
        std::abort();
    if (!r.ok)
        return;
    // What was read writes out and reads back to the same bytes.
    const QByteArray out = neumora::WriteChantStream(doc);
    CNMADoc again;
    if (!neumora::ReadChantStream(out, again).ok || neumora::WriteChantStream(again) != out)
        std::abort();
}
