// Reads arbitrary bytes as the body of the lyric anchors stream.
#include "LyricAnchors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<CLyricAnchors> anchors = CLyricAnchors::Read(bytes);
    if (!anchors)
        return 0;
    // What was read is in reading order, writes out, and reads back the same.
    for (size_t k = 1; k < anchors->m_anchors.size(); ++k)
        if (anchors->m_anchors[k].nRecord < anchors->m_anchors[k - 1].nRecord)
            std::abort();
    const std::optional<CLyricAnchors> again = CLyricAnchors::Read(anchors->Write());
    if (!again || !(*again == *anchors))
        std::abort();
    return 0;
}
