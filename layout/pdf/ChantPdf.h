#pragma once
// A laid-out chant's pages as a PDF document, drawn by the pass that prints them, each page the
// chant's page exactly, in points.
#include <QString>

class CChantPage;
class CPdfDocument;
class QIODevice;

// The resolution the pages are drawn at: device pixels of 1/1200 inch.
constexpr int kPdfDrawingDpi = 1200;

// Draws every page of the chant, or only page onePage (from 0; -1 for every page), into the
// document, with the chant's title. False with the reason in *error when a face cannot be embedded.
bool DrawChantPdf(CChantPage& page, CPdfDocument& pdf, int onePage, const QString& producer, QString* error);

// DrawChantPdf, then the document written to out. False with the reason in *error when a face
// cannot be embedded or the device refused a write; out may then hold part of the file.
bool WriteChantPdf(CChantPage& page, QIODevice& out, int onePage, const QString& producer, QString* error);
