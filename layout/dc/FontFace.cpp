#include "FontFace.h"

#include <atomic>

namespace {

std::atomic<CFontSource*> g_source{nullptr};

} // namespace

void CFontSource::Install(std::unique_ptr<CFontSource> source)
{
    // The one it replaces goes with the program (only tests replace one): a context of another
    // thread may still be asking it for a face.
    g_source.exchange(source.release());
}

const CFontSource* CFontSource::Installed()
{
    return g_source.load(std::memory_order_acquire);
}
