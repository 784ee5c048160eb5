#pragma once
// Compound files of every placement of a stream, for our reader (CompoundFileTest) and an independent
// one (check_olefile.py, through WriteSample): empty streams, the mini stream's last size, the first
// size in whole sectors, a directory of three sectors, and a stream whose sector table outgrows the
// header's 109 slots. Stream i of a shape holds Pattern(size, i).
#include "CompoundFile.h"

#include <QByteArray>

#include <utility>
#include <vector>

namespace neumora::test {

inline QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

struct CompoundShape {
    const char* what;
    std::vector<std::pair<const char*, qsizetype>> streams;

    CompoundStreams Streams() const
    {
        CompoundStreams out;
        int seed = 0;
        for (const auto& [name, size] : streams)
            out.emplace_back(name, Pattern(size, seed++));
        return out;
    }
};

inline const std::vector<CompoundShape>& CompoundShapes()
{
    static const std::vector<CompoundShape> shapes{
        {"an empty stream", {{"Contents", 0}}},
        {"mini streams", {{"Contents", 100}, {"B", 4095}}},
        {"large streams", {{"Contents", 4096}, {"Big", 300000}}},
        {"many streams", {{"S0", 0}, {"S1", 500}, {"S2", 1000}, {"S3", 1500}, {"S4", 2000}, {"S5", 5000},
                          {"S6", 3000}, {"S7", 3500}, {"S8", 9000}}},
        {"more sector tables than the header holds", {{"Contents", 8 << 20}}},
    };
    return shapes;
}

} // namespace neumora::test
