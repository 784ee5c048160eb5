#pragma once
// The application's printer selection: one printer for the whole run, whose paper follows the chant
// whose view was activated last and which each confirmed page setup replaces.
#include "PaperSizes.h"

class QPrinter;

namespace neumora {

// Created on first use, after the application object; lives for the rest of the run.
QPrinter& AppPrinter();

// True when the system knows at least one printer; without one, printing writes a PDF file.
bool HavePrinters();

// The printer takes the paper size code and orientation of the activated chant (when it is made,
// if it has not been yet).
void UpdatePrinterDefaults(const PagePaper& paper);

// Sets printer up to print a chant page: the chant's paper and orientation, drawn from the paper's
// corner (no printer margin), one page.
void PreparePrinterForPage(QPrinter& printer, const PagePaper& paper);

} // namespace neumora
