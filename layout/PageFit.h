#pragma once
// Sizing a chant to its first page: the note size, with the texts in proportion, at which the whole
// chant stands on one page, as a booklet maker wants for an antiphon.

class CNMADoc;

namespace neumora {

// The note size (tenths of a point) and the four text sizes scaled with it, in the proportion they
// have to the document's note size now.
void ScaleToNoteSize(CNMADoc& doc, int noteSize);

// The largest whole-point note size from 8 to 72 points at which the chant, its texts scaled with
// it, fits the first page; 0 when none does.
int LargestNoteSizeOnOnePage(const CNMADoc& doc);

} // namespace neumora
