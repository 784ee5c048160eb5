#pragma once
// Where the program's file dialogs start and what they propose, for the dialogs of the libraries
// below the application (printing to a PDF file): the document manager answers.
#include <QString>

class CNMADoc;

namespace neumora {

class IFilePlaces {
public:
    virtual ~IFilePlaces() = default;
    // The file proposed for doc with this suffix, in the folder the dialog starts in.
    virtual QString ProposedPath(const CNMADoc* doc, const QString& suffix) const = 0;
    // A file chosen in a dialog: where the next dialog without a chant folder of its own starts.
    virtual void ChosenFile(const QString& path) const = 0;
};

} // namespace neumora
