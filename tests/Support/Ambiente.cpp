#include "Ambiente.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Generated for each test program by dova_add_test.
extern const char* const dovaTesteAmbiente[];

void aplicarAmbienteDeTeste()
{
    for (const char* const* p = dovaTesteAmbiente; *p; ++p) {
        const QByteArray par(*p);
        const qsizetype igual = par.indexOf('=');
        if (igual > 0)
            qputenv(par.left(igual).constData(), par.mid(igual + 1));
    }
    tzset();
}
