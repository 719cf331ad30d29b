#include "Store/RelogioDemonstracao.h"

#include "Base/Fuso.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using RelogioDemonstracao::Deslocamento;

// An instant given as São Paulo wall time.
QDateTime emSaoPaulo(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Fuso::saoPaulo());
}

QString ajustado(const char* texto, Deslocamento d)
{
    return RelogioDemonstracao::ajustar(QString::fromUtf8(texto), d);
}

TEST(RelogioDemonstracaoTest, TheRecordingInstantIsSevenPmInSaoPaulo)
{
    EXPECT_EQ(RelogioDemonstracao::referencia(), QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC));
    EXPECT_EQ(RelogioDemonstracao::referencia(), emSaoPaulo(2026, 11, 17, 19));
}

TEST(RelogioDemonstracaoTest, TheShiftCountsSaoPauloDaysAndMonths)
{
    struct Caso {
        QDateTime agora;
        Deslocamento esperado;
    };
    const std::vector<Caso> casos = {
        { emSaoPaulo(2026, 11, 17, 19), { 0, 0, 0 } },
        { emSaoPaulo(2026, 11, 17, 23, 59), { 0, 0, 17940 } },
        // A new day at midnight, five hours after the recording.
        { emSaoPaulo(2026, 11, 18, 0), { 1, 0, 18000 } },
        { emSaoPaulo(2026, 12, 15, 10), { 28, 1, 2386800 } },
        { emSaoPaulo(2027, 1, 5, 8), { 49, 2, 4194000 } },
        // 22:30 UTC on the 17th is still the 17th in São Paulo.
        { QDateTime(QDate(2026, 11, 17), QTime(22, 30), Qt::UTC), { 0, 0, 1800 } },
        // Before the recording everything moves back.
        { emSaoPaulo(2026, 8, 31, 9), { -78, -3, -6775200 } },
        { QDateTime(), { 0, 0, 0 } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agora.toString(Qt::ISODate).toStdString());
        const Deslocamento d = RelogioDemonstracao::deslocamento(c.agora);
        EXPECT_EQ(d.dias, c.esperado.dias);
        EXPECT_EQ(d.meses, c.esperado.meses);
        EXPECT_DOUBLE_EQ(d.segundos, c.esperado.segundos);
    }
}

TEST(RelogioDemonstracaoTest, EachQuotedFormMovesByItsOwnUnit)
{
    const Deslocamento umMes { 28, 1, 2386800 };
    const Deslocamento quatorzeDias { 14, 0, 14 * 86400 };
    const Deslocamento tresMesesAtras { -92, -3, -92 * 86400 };
    struct Caso {
        const char* texto;
        Deslocamento d;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        { R"("2026-11-10T13:30:00Z")", umMes, R"("2026-12-08T04:30:00Z")" },
        // An offset comes back in UTC; a fraction comes back as milliseconds.
        { R"("2026-11-17T19:00:00-03:00")", umMes, R"("2026-12-15T13:00:00Z")" },
        { R"("2026-11-17T22:00:00.5Z")", umMes, R"("2026-12-15T13:00:00.500Z")" },
        { R"("2026-11-17T22:00:00.123456Z")", quatorzeDias, R"("2026-12-01T22:00:00.123Z")" },
        { R"("2026-11-30")", quatorzeDias, R"("2026-12-14")" },
        { R"("2026-12-31")", { 1, 0, 0 }, R"("2027-01-01")" },
        { R"("2026-11")", umMes, R"("2026-12")" },
        { R"("2026-12")", umMes, R"("2027-01")" },
        { R"("11/26")", umMes, R"("12/26")" },
        { R"("12/26")", umMes, R"("01/27")" },
        { R"("01/27")", tresMesesAtras, R"("10/26")" },
        { R"("2027-01-31")", tresMesesAtras, R"("2026-10-31")" },
        // What does not read as a date stays as it is.
        { R"("13/26")", umMes, R"("13/26")" },
        { R"("00/26")", umMes, R"("00/26")" },
        { R"("2026-02-30")", umMes, R"("2026-02-30")" },
        { R"("2026-13")", umMes, R"("2026-13")" },
        { R"("2026-11-17T10:00Z")", umMes, R"("2026-11-17T10:00Z")" },
        { R"("2026-11-17 10:00:00Z")", umMes, R"("2026-11-17 10:00:00Z")" },
        { R"("2026-11-17T25:00:00Z")", umMes, R"("2026-11-17T25:00:00Z")" },
        // Only whole strings move: not a date inside a text, not a bare number.
        { R"("Paid on 2026-11-16")", umMes, R"("Paid on 2026-11-16")" },
        { R"("2026-11-16 ")", umMes, R"("2026-11-16 ")" },
        { R"({"dia": 2026-11-16, "x": 11/26})", umMes, R"({"dia": 2026-11-16, "x": 11/26})" },
        // Keys move like values.
        { R"({"2026-10": 1.07, "mes": "10/26"})", umMes, R"({"2026-11": 1.07, "mes": "11/26"})" },
        { R"(["2026-11-16","2026-11","11/26","x"])", quatorzeDias,
            R"(["2026-11-30","2026-11","11/26","x"])" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ajustado(c.texto, c.d), QString::fromUtf8(c.esperado));
    }
}

TEST(RelogioDemonstracaoTest, LaterOnTheRecordingDayOnlyTimestampsMove)
{
    const QByteArray arquivo
        = R"({"quando":"2026-11-17T21:00:00Z","dia":"2026-11-17","mes":"2026-11","mm":"11/26"})";
    const QByteArray movido = RelogioDemonstracao::ajustar(arquivo, emSaoPaulo(2026, 11, 17, 23, 30));
    EXPECT_EQ(movido,
        QByteArray(R"({"quando":"2026-11-18T01:30:00Z","dia":"2026-11-17","mes":"2026-11","mm":"11/26"})"));
}

TEST(RelogioDemonstracaoTest, BytesComeBackUnchangedAtTheRecordingOrWhenNotText)
{
    // Spacing, escapes and a byte-order mark survive when nothing moves.
    const QByteArray arquivo = "\xEF\xBB\xBF{ \"a\" :\t\"2026-11-16\", \"b\": \"S\\u00e3o\" }\n";
    EXPECT_EQ(RelogioDemonstracao::ajustar(arquivo, RelogioDemonstracao::referencia()), arquivo);

    const QByteArray latin1 = "{\"nome\":\"S\xE3o Paulo\",\"dia\":\"2026-11-16\"}";
    EXPECT_EQ(RelogioDemonstracao::ajustar(latin1, emSaoPaulo(2027, 1, 5, 8)), latin1);

    // The rest of a UTF-8 file is kept byte for byte around what moves.
    const QByteArray utf8 = "{\"nome\":\"Itaú\", \"dia\":\"2026-11-16\"}";
    EXPECT_EQ(RelogioDemonstracao::ajustar(utf8, emSaoPaulo(2026, 11, 18, 9)),
        QByteArray("{\"nome\":\"Itaú\", \"dia\":\"2026-11-17\"}"));
}

} // namespace
