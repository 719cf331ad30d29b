#pragma once

#include <QByteArray>
#include <QFile>

// This process's resident memory (VmRSS), in KiB; 0 where it cannot be read.
inline qint64 memoriaResidenteKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
