#include "Ambiente.h"

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Generated for each test program by dova_add_test.
extern const char* const dovaTesteAmbiente[];

void aplicarAmbienteDeTeste()
{
    int fusos = 0;
    for (const char* const* p = dovaTesteAmbiente; *p; ++p) {
        const QByteArray par(*p);
        const qsizetype igual = par.indexOf('=');
        if (igual <= 0)
            continue;
        const QByteArray nome = par.left(igual);
        qputenv(nome.constData(), par.mid(igual + 1));
        if (nome == "TZ")
            ++fusos;
    }
    // The test command runs the suite a second time in a zone far from UTC
    // and São Paulo. It replaces the default TZ=UTC only: a program whose own
    // ENV names a zone (a second TZ entry) keeps it.
    const QByteArray outro = qgetenv("DOVA_TESTE_TZ");
    if (!outro.isEmpty() && fusos == 1) {
        qputenv("TZ", outro);
        tzset();
        // A zone this machine does not know would silently be UTC again.
        if (!QTimeZone(outro).isValid() || QTimeZone::systemTimeZoneId() != outro) {
            std::fprintf(stderr, "DOVA_TESTE_TZ=%s: this machine does not know that zone\n", outro.constData());
            std::exit(1);
        }
    }
    tzset();
}
