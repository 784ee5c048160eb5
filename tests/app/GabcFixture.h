#pragma once
// The GABC files the tests read, from the tests' data folder. Header-only: the data folder is
// defined for the tests that read it, not for the support library every app test links.
#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <QString>

namespace neumora::test {

inline QByteArray GabcFixture(const char* name)
{
    QFile f(QStringLiteral(NEUMORA_TEST_DATA "/gabc/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace neumora::test
