#pragma once
// The chant as MEI neume notation (MEI 4.0.1 with the Neumes module): the header with the title and
// mode, one staff and layer of syllables, each neume named by its shape and made of its components.
#include "Gabc.h"

class CNotation;

namespace neumora {

// Syllables as for WriteGabc: sorted by record, one at most per record; the initial is written as
// the first letter of the first syllable.
GabcWriteResult WriteMei(const CNotation& notation, const std::vector<GabcSyllable>& syllables);

} // namespace neumora
