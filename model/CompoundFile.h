#pragma once
// The compound file (structured storage) container: a root storage with a class identifier holding
// named streams. Only what the chant file needs: streams in the root, read from and written to memory.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>

namespace neumora {

// True when bytes begin with the compound file signature.
bool IsCompoundFile(QByteArrayView bytes);

// The bytes of the root's stream called name; nothing, with *error set, when the file is not
// a readable compound file or holds no such stream.
std::optional<QByteArray> ReadCompoundStream(const QByteArray& file, const char* name,
                                             QString* error);

// A compound file whose root carries classId and holds one stream.
std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const char* name,
                                            const QByteArray& stream, QString* error);

// The same with several streams, in this order.
using CompoundStreams = std::vector<std::pair<const char*, QByteArray>>;
std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const CompoundStreams& streams,
                                            QString* error);

} // namespace neumora
