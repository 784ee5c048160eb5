#include "CompoundFile.h"

#include <QLoggingCategory>
#include <QtEndian>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

namespace neumora {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

struct Unref
{
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T> using GRef = std::unique_ptr<T, Unref>;

Q_LOGGING_CATEGORY(lcGsf, "neumora.gsf", QtWarningMsg)

// libgsf reports a damaged compound file with critical messages on standard error. A damaged
// file is the user's, refused with its own message; libgsf's words are kept for whoever asks
// for them (QT_LOGGING_RULES="neumora.gsf.info=true"), never shown as a program fault.
void GsfLog(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    qCInfo(lcGsf, "%s: %s", domain ? domain : "libgsf", message ? message : "");
}

void InitGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                              GsfLog, nullptr);
    });
}

QString TakeError(GError*& err, const char* fallback)
{
    const QString msg = err && err->message ? QString::fromUtf8(err->message)
                                            : QString::fromUtf8(fallback);
    g_clear_error(&err);
    return msg;
}

// The file stores a class identifier in the platform's GUID layout: the first three groups
// little-endian, the last eight bytes as written.
std::array<guint8, 16> GuidBytes(const QUuid& id)
{
    std::array<guint8, 16> b{};
    qToLittleEndian(id.data1, b.data());
    qToLittleEndian(id.data2, b.data() + 4);
    qToLittleEndian(id.data3, b.data() + 6);
    std::copy(std::begin(id.data4), std::end(id.data4), b.begin() + 8);
    return b;
}

// The directory's root has no siblings, yet libgsf follows whatever its sibling fields name and
// keeps each entry it builds there (about 120 bytes a file). Those fields are cleared in a copy
// before libgsf reads it: no entry is lost, as the root's streams hang from its child.
QByteArray WithoutRootSiblings(const QByteArray& file)
{
    constexpr qsizetype kHeaderSize = 512, kEntrySize = 128, kSiblingsAt = 0x44;
    constexpr quint32 kNoStream = 0xFFFFFFFF;
    if (!IsCompoundFile(file) || file.size() < kHeaderSize)
        return file;
    const quint16 shift = qFromLittleEndian<quint16>(file.constData() + 0x1E);
    const quint32 firstSector = qFromLittleEndian<quint32>(file.constData() + 0x30);
    // Only the two sector sizes the format has; libgsf refuses the others.
    if (shift != 9 && shift != 12)
        return file;
    const qint64 root = (qint64(firstSector) + 1) << shift;
    // The first entry is the root whatever type it claims: libgsf takes it so.
    if (root + kEntrySize > file.size())
        return file;
    const char* siblings = file.constData() + root + kSiblingsAt;
    if (qFromLittleEndian<quint32>(siblings) == kNoStream && qFromLittleEndian<quint32>(siblings + 4) == kNoStream)
        return file;
    QByteArray cleared = file;
    qToLittleEndian(kNoStream, cleared.data() + root + kSiblingsAt);
    qToLittleEndian(kNoStream, cleared.data() + root + kSiblingsAt + 4);
    return cleared;
}

} // namespace

bool IsCompoundFile(QByteArrayView bytes)
{
    return bytes.size() >= qsizetype(kSignature.size())
        && std::equal(kSignature.begin(), kSignature.end(),
                      reinterpret_cast<const unsigned char*>(bytes.data()));
}

std::optional<QByteArray> ReadCompoundStream(const QByteArray& stored, const char* name,
                                             QString* error)
{
    InitGsf();
    const QByteArray file = WithoutRootSiblings(stored);
    GRef<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                              file.size(), FALSE));
    GError* err = nullptr;
    GRef<GsfInfile> ole(gsf_infile_msole_new(input.get(), &err));
    if (!ole) {
        *error = TakeError(err, "not a compound file");
        return std::nullopt;
    }
    GRef<GsfInput> stream(gsf_infile_child_by_name(ole.get(), name));
    if (!stream) {
        *error = QStringLiteral("the file holds no \"%1\" stream").arg(QString::fromUtf8(name));
        return std::nullopt;
    }
    // A stream cannot be larger than the file holding it; a damaged directory may claim so.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > file.size()) {
        *error = QStringLiteral("the \"%1\" stream has an impossible size").arg(QString::fromUtf8(name));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // Reading zero bytes answers NULL, so an empty stream is not read at all.
    if (size > 0
        && !gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data()))) {
        *error = QStringLiteral("the \"%1\" stream cannot be read").arg(QString::fromUtf8(name));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const char* name,
                                            const QByteArray& stream, QString* error)
{
    return WriteCompoundFile(classId, {{name, stream}}, error);
}

std::optional<QByteArray> WriteCompoundFile(const QUuid& classId, const CompoundStreams& streams,
                                            QString* error)
{
    InitGsf();
    GRef<GsfOutput> sink(gsf_output_memory_new());
    {
        GRef<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
        const auto clsid = GuidBytes(classId);
        bool ok = ole && gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.get()), clsid.data());
        for (const auto& [name, stream] : streams) {
            if (!ok)
                break;
            GRef<GsfOutput> child(gsf_outfile_new_child(ole.get(), name, FALSE));
            ok = child
                && (stream.isEmpty()
                    || gsf_output_write(child.get(), size_t(stream.size()),
                                        reinterpret_cast<const guint8*>(stream.constData())))
                && gsf_output_close(child.get());
        }
        ok = ok && gsf_output_close(GSF_OUTPUT(ole.get()));
        if (!ok) {
            *error = QStringLiteral("the compound file could not be built");
            return std::nullopt;
        }
    }
    const gsf_off_t size = gsf_output_size(sink.get());
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace neumora
