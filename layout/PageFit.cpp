#include "PageFit.h"

#include "ChantPage.h"
#include "NMADoc.h"

#include <algorithm>
#include <cmath>

namespace neumora {

void ScaleToNoteSize(CNMADoc& doc, int noteSize)
{
    tagDocSettings& s = doc.m_settings;
    const int from = std::max(s.m_nNoteSize, 1);
    for (int* size : {&s.m_nTitleSize, &s.m_nLyricsSize, &s.m_nInitialSize, &s.m_nModeSize})
        *size = static_cast<int>(std::lround(double(*size) * noteSize / from));
    s.m_nNoteSize = noteSize;
}

int LargestNoteSizeOnOnePage(const CNMADoc& doc)
{
    constexpr int kSmallest = 80, kLargest = 720; // tenths of a point
    CNMADoc trial;
    // Largest first: the rounding of the fonts' sizes makes the fit not quite monotonic.
    for (int size = kLargest; size >= kSmallest; size -= 10) {
        trial.CopyContentFrom(doc);
        ScaleToNoteSize(trial, size);
        CChantPage page(&trial);
        page.LayoutPage();
        if (page.m_nLines > 0 && page.PageCount() == 1 && page.NotesBeyondPage() == 0)
            return size;
    }
    return 0;
}

} // namespace neumora
