#pragma once
// Printing and print preview of a chant: every page (or the printer's page range), each at its
// physical size, with the staff lines as the screen laid them out. selection is the band that prints
// inverted, as the view shows it, or none.
#include "PageExport.h"

#include <QString>

class CChantPage;
struct tagRect;
class QPrinter;
class QWidget;

namespace neumora {

class IFilePlaces;

// The Print command: the Print dialog on the application's printer, or, when the system has no
// printer, a PDF file chosen by the user (proposed, when places are given, as the other file dialogs
// propose theirs). False when cancelled or when the printer would not start
// (the user is told). Print and Print Preview first warn, once, of notes that do not fit.
bool PrintPage(CChantPage& page, const tagRect* selection, QWidget* parent, const IFilePlaces* places = nullptr);

// The Print Preview command: the preview window on the application's printer.
void PreviewPage(CChantPage& page, const tagRect* selection, QWidget* parent);

// Draws the pages on a printer already set up for them (PreparePrinterForPage), those of its page
// range when it has one: copies the printer does not make itself are printed in turn, each with all
// its pages. False when the printer would not start.
bool PrintPageOn(CChantPage& page, const tagRect* selection, QPrinter& printer);

} // namespace neumora
