#pragma once
// The header lines of a GABC file, kept with the chant so that writing it again gives every header
// back in its order: the title and mode from the chant's own texts, the others as they were read.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class CNotation;

namespace neumora {

using GabcHeaders = QList<QPair<QString, QString>>;

// How the chant's initial goes into GABC, which takes the first letter of the first syllable for one.
enum class GabcInitial { Written, NotWritten, MustNotBeTaken };

// The headers to write, those kept from the file read in their order. whatWasLost receives one
// entry per header value that GABC could not hold whole.
QString GabcHeaderLines(const CNotation& notation, const GabcHeaders& kept, GabcInitial initial,
                        QStringList* whatWasLost);

// The headers as a chant file keeps them: a stream of text lines "key: value;" under a first line
// naming the format. Reading answers nothing for a body of another format.
QByteArray WriteGabcHeaderStream(const GabcHeaders& headers);
GabcHeaders ReadGabcHeaderStream(const QByteArray& body);

} // namespace neumora
