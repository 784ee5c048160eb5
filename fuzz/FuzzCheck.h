#pragma once
// What every fuzz input must keep true once a document has been read from it.
#include "ChantFile.h"
#include "NMADoc.h"

#include <cstdlib>

namespace fuzz {

inline void CheckReadDocument(const neumora::ChantFileResult& r, const CNMADoc& doc)
{
    const CNotation& n = doc.m_notation;
    if (n.m_nCount < 0 || n.m_nCount > MAX_NOTES)
        std::abort();
    if (!r.ok) {
        // A refused file leaves the document as it was, here a new one: nothing half read.
        static const QByteArray fresh = neumora::WriteChantStream(CNMADoc());
        if (doc.m_bInitialised != 0 || neumora::WriteChantStream(doc) != fresh)
            std::abort();
        return;
    }
    // Anchors taken from the file carry the lines' own syllables and write out as they were read.
    const CLyricAnchors& anchors = doc.m_lyricAnchors;
    if (anchors.m_bFromStream) {
        const auto back = CLyricAnchors::Read(anchors.Write());
        if (!anchors.Matches(n.m_strLyrics, n.m_nCount) || !back || !(*back == anchors))
            std::abort();
    } else if (!(anchors == CLyricAnchors())) {
        std::abort();
    }
    // What was read writes out and reads back to the same bytes.
    const QByteArray out = neumora::WriteChantStream(doc);
    CNMADoc again;
    if (!neumora::ReadChantStream(out, again).ok || neumora::WriteChantStream(again) != out)
        std::abort();
}

} // namespace fuzz
