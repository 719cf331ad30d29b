#include "Store/RelogioDemonstracao.h"

#include "Base/Fuso.h"
#include "Mercado/CalendarioB3.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace RelogioDemonstracaoTest {

using RelogioDemonstracao::Deslocamento;

// An instant given as São Paulo wall time.
QDateTime emSaoPaulo(int ano, int mes, int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Fuso::saoPaulo());
}

QString ajustado(const char* texto, const Deslocamento& d)
{
    return RelogioDemonstracao::ajustar(QString::fromUtf8(texto), d);
}

int numeroDoMes(QDate dia)
{
    return dia.year() * 12 + dia.month() - 1;
}

TEST(RelogioDemonstracaoTest, TheRecordingIsSevenPmInSaoPauloAfterASession)
{
    EXPECT_EQ(RelogioDemonstracao::referencia(), QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC));
    EXPECT_EQ(RelogioDemonstracao::referencia(), emSaoPaulo(2026, 11, 17, 19));
    EXPECT_EQ(RelogioDemonstracao::diaReferencia(), QDate(2026, 11, 17));
    EXPECT_TRUE(CalendarioB3::ehPregao(RelogioDemonstracao::diaReferencia()));
}

TEST(RelogioDemonstracaoTest, TheShiftRunsToTheLastSessionAtOrBeforeToday)
{
    struct Caso {
        QDateTime agora;
        Deslocamento esperado;
    };
    const std::vector<Caso> casos = {
        { emSaoPaulo(2026, 11, 17, 19), { QDate(2026, 11, 17), 0, 0 } },
        { emSaoPaulo(2026, 11, 17, 23, 59), { QDate(2026, 11, 17), 0, 17940 } },
        // A new session at midnight, five hours after the recording.
        { emSaoPaulo(2026, 11, 18, 0), { QDate(2026, 11, 18), 0, 18000 } },
        // A Saturday after a holiday Friday: Thursday's session.
        { emSaoPaulo(2026, 11, 21, 10), { QDate(2026, 11, 19), 0, 313200 } },
        { emSaoPaulo(2026, 12, 15, 10), { QDate(2026, 12, 15), 1, 2386800 } },
        // New Year's Eve and Day do not trade: the market day stays in December.
        { emSaoPaulo(2027, 1, 1, 9), { QDate(2026, 12, 30), 1, 3852000 } },
        { emSaoPaulo(2027, 1, 5, 8), { QDate(2027, 1, 5), 2, 4194000 } },
        // 22:30 UTC on the 17th is still the 17th in São Paulo.
        { QDateTime(QDate(2026, 11, 17), QTime(22, 30), Qt::UTC), { QDate(2026, 11, 17), 0, 1800 } },
        // Before the recording everything moves back.
        { emSaoPaulo(2026, 8, 31, 9), { QDate(2026, 8, 31), -3, -6775200 } },
        { QDateTime(), {} },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agora.toString(Qt::ISODate).toStdString());
        const Deslocamento d = RelogioDemonstracao::deslocamento(c.agora);
        EXPECT_EQ(d.pregao, c.esperado.pregao);
        EXPECT_EQ(d.meses, c.esperado.meses);
        EXPECT_DOUBLE_EQ(d.segundos, c.esperado.segundos);
    }
}

TEST(RelogioDemonstracaoTest, DaysLandOnSessionsOfTheirMonth)
{
    struct Caso {
        QDateTime agora;
        const char* dia;
        const char* esperado;
    };
    const QDateTime hoje = emSaoPaulo(2026, 12, 16, 10);
    const QDateTime anoNovo = emSaoPaulo(2027, 1, 1, 9);
    const QDateTime antes = emSaoPaulo(2026, 8, 31, 9);
    const std::vector<Caso> casos = {
        // The recording's month counts sessions from the market day.
        { hoje, "2026-11-17", "2026-12-16" },
        { hoje, "2026-11-16", "2026-12-15" },
        { hoje, "2026-11-13", "2026-12-14" },
        { hoje, "2026-11-03", "2026-12-02" },
        // A Sunday counts from the Friday before, and the month holds it.
        { hoje, "2026-11-01", "2026-12-01" },
        { hoje, "2026-11-23", "2026-12-21" },
        { hoje, "2026-11-30", "2026-12-30" },
        // Other months keep their day, moved to a session of the same month.
        { hoje, "2026-10-14", "2026-11-13" },
        { hoje, "2025-12-01", "2026-01-02" },
        { hoje, "2026-12-17", "2027-01-15" },
        { hoje, "2027-01-31", "2027-02-26" },
        // On New Year's Day the recording's month is December's, up to its
        // last session; January starts with its first session.
        { anoNovo, "2026-11-17", "2026-12-30" },
        { anoNovo, "2026-11-12", "2026-12-23" },
        { anoNovo, "2026-11-23", "2026-12-30" },
        { anoNovo, "2026-12-01", "2027-01-04" },
        // Later on the recording day nothing moves, a Sunday neither.
        { emSaoPaulo(2026, 11, 17, 23), "2026-11-15", "2026-11-15" },
        // Before the recording.
        { antes, "2026-11-16", "2026-08-28" },
        { antes, "2026-12-17", "2026-09-17" },
        { antes, "2027-01-31", "2026-10-30" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dia << " at " << c.agora.toString(Qt::ISODate).toStdString());
        const Deslocamento d = RelogioDemonstracao::deslocamento(c.agora);
        EXPECT_EQ(ajustado(("\"" + std::string(c.dia) + "\"").c_str(), d),
            QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.esperado)));
    }
}

// Over every day around the recording: each lands on a session of the month
// the month texts move to, in the same order, and what lay before the
// recording lies at or before the market day, what lay after at or after it.
TEST(RelogioDemonstracaoTest, AMonthsDaysStayTogetherInOrder)
{
    const std::vector<QDateTime> relogios = {
        emSaoPaulo(2026, 11, 18, 9),
        emSaoPaulo(2026, 12, 1, 10),
        emSaoPaulo(2026, 12, 19, 11),
        emSaoPaulo(2026, 12, 31, 23),
        emSaoPaulo(2027, 1, 1, 9),
        emSaoPaulo(2028, 2, 29, 12),
        emSaoPaulo(2026, 3, 6, 10),
    };
    const QDate ref = RelogioDemonstracao::diaReferencia();
    for (const QDateTime& agora : relogios) {
        SCOPED_TRACE(agora.toString(Qt::ISODate).toStdString());
        const Deslocamento d = RelogioDemonstracao::deslocamento(agora);
        ASSERT_TRUE(CalendarioB3::ehPregao(d.pregao));
        ASSERT_LE(d.pregao, Fuso::diaEm(agora));
        QDate anterior;
        for (QDate dia(2025, 11, 1); dia <= QDate(2027, 2, 28); dia = dia.addDays(1)) {
            const QDate movido = RelogioDemonstracao::moverDia(dia, d);
            ASSERT_TRUE(CalendarioB3::ehPregao(movido)) << dia.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(numeroDoMes(movido), numeroDoMes(dia) + d.meses) << dia.toString(Qt::ISODate).toStdString();
            if (anterior.isValid()) {
                EXPECT_LE(anterior, movido) << dia.toString(Qt::ISODate).toStdString();
            }
            anterior = movido;
            if (dia <= ref) {
                EXPECT_LE(movido, d.pregao) << dia.toString(Qt::ISODate).toStdString();
            } else {
                EXPECT_GE(movido, d.pregao) << dia.toString(Qt::ISODate).toStdString();
            }
        }
        EXPECT_EQ(RelogioDemonstracao::moverDia(ref, d), d.pregao);
    }
}

TEST(RelogioDemonstracaoTest, EachQuotedFormMovesByItsOwnUnit)
{
    const Deslocamento umMes { QDate(2026, 12, 15), 1, 2386800 };
    const Deslocamento quatorzeDias { QDate(2026, 12, 1), 1, 14 * 86400 };
    const Deslocamento tresMesesAtras { QDate(2026, 8, 17), -3, -92 * 86400 };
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
        { R"("2026-11-17")", umMes, R"("2026-12-15")" },
        { R"("2026-11")", umMes, R"("2026-12")" },
        { R"("2026-12")", umMes, R"("2027-01")" },
        { R"("11/26")", umMes, R"("12/26")" },
        { R"("12/26")", umMes, R"("01/27")" },
        { R"("01/27")", tresMesesAtras, R"("10/26")" },
        { R"("2027-01-29")", tresMesesAtras, R"("2026-10-29")" },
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
            R"(["2026-12-01","2026-12","12/26","x"])" },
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

} // namespace RelogioDemonstracaoTest
