/*
 * Checks how account alerts become dated sections: each alert is placed on a São Paulo day, the
 * days run from newest to oldest, and each gets a title in the user's language. The current time
 * and the calendar are handed to the functions under test, so the fixed instant below makes the
 * results independent of the machine's clock, zone and language. The helpers build small alerts
 * and flatten the sections to text, which lets one comparison cover titles, grouping and order.
 * The year-free date pattern behind the long titles and the section count have tests of their own.
 */
#include "Avisos/AvisosCalc.h"

#include "Base/Fuso.h"

#include <gtest/gtest.h>

namespace AvisosCalcTest {

// A null date leaves the field unset, while "" sets it to an empty text. The grouping has to cope
// with both, so the two must stay distinct here.
AvisoConta aviso(const char* id, const char* liberado, const char* criado = nullptr)
{
    AvisoConta a;
    a.id = QString::fromUtf8(id);
    a.titulo = a.id;
    if (liberado)
        a.liberado_em = QString::fromUtf8(liberado);
    if (criado)
        a.criado_em = QString::fromUtf8(criado);
    return a;
}

// Each section as its title and the ids of its alerts.
QStringList resumo(const QList<AvisosCalc::Dia>& dias)
{
    QStringList r;
    for (const AvisosCalc::Dia& d : dias) {
        QStringList ids;
        for (const AvisoConta& a : d.avisos)
            ids.append(a.id);
        r.append(d.titulo + QStringLiteral(": ") + ids.join(u','));
    }
    return r;
}

QStringList textos(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* t : lista)
        r.append(QString::fromUtf8(t));
    return r;
}

// The zone decides the day an alert falls on, the locale only how that day is written.
AvisosCalc::Calendario emIngles()
{
    return { Fuso::saoPaulo(), QLocale(QLocale::English, QLocale::UnitedStates) };
}

// Sunday 1 March 2026, 10:00 in São Paulo (13:00 UTC).
const QDateTime agora(QDate(2026, 3, 1), QTime(13, 0), Qt::UTC);

TEST(AvisosPorDia, SectionsOfSaoPauloDaysNewestFirstWithTiesInStoreOrder)
{
    // 02:30 UTC on the 28th is 23:30 on the 27th in São Paulo, hence the Friday section. The two
    // ties are the same instant, 12:00:00.5 UTC, written in different zones, so they must be
    // compared as times and not as text.
    const QList<AvisoConta> avisos {
        aviso("antigo", "2026-02-25T12:00:00Z"),
        // 23:30 and 00:10 São Paulo time: two days, wherever the machine is.
        aviso("noite", "2026-02-28T02:30:00.000Z"),
        aviso("madrugada", "2026-03-01T03:10:00Z"),
        aviso("empate-1", "2026-03-01T12:00:00.5Z"),
        aviso("empate-2", "2026-03-01T09:00:00.500-03:00"),
        // Release unreadable or empty: the creation dates it.
        aviso("criado", "2026-03-01T12", "2026-02-28T15:00:00Z"),
        aviso("vazio", "", "2026-02-28T16:00:00Z"),
        // No zone, or no date at all: undated, after the rest.
        aviso("sem-fuso", "2026-03-01T10:00:00"),
        aviso("nada", nullptr),
    };
    // Within a day the latest comes first: "vazio", created at 16:00, stands before "criado",
    // created at 15:00, though it was given after it.
    EXPECT_EQ(resumo(AvisosCalc::porDia(avisos, agora, emIngles())),
        textos({
            "Today: empate-1,empate-2,madrugada",
            "Yesterday: vazio,criado",
            "Friday, February 27: noite",
            "Wednesday, February 25: antigo",
            "Undated: sem-fuso,nada",
        }));
    // No alerts means no sections, not an empty "Undated".
    EXPECT_TRUE(AvisosCalc::porDia({}, agora, emIngles()).isEmpty());
}

TEST(AvisosPorDia, TitlesAcrossAMonthAndInTheUsersLanguage)
{
    const QDateTime dia1 = Fuso::inicioDoDia(QDate(2026, 3, 1));
    struct Caso {
        QDate dia;
        QLocale local;
        const char* titulo;
    } casos[] = {
        { QDate(2026, 3, 1), QLocale(QLocale::English, QLocale::UnitedStates), "Today" },
        { QDate(2026, 2, 28), QLocale(QLocale::English, QLocale::UnitedStates), "Yesterday" },
        { QDate(2026, 2, 27), QLocale(QLocale::English, QLocale::UnitedStates), "Friday, February 27" },
        // A weekday the language writes in lower case starts with a capital.
        { QDate(2026, 2, 27), QLocale(QLocale::Portuguese, QLocale::Brazil), "Sexta-feira, 27 de fevereiro" },
        { QDate(2025, 12, 31), QLocale(QLocale::German, QLocale::Germany), "Mittwoch, 31. Dezember" },
    };
    for (const Caso& c : casos) {
        // Only the language varies between the cases. The zone stays São Paulo's.
        const AvisosCalc::Calendario cal { Fuso::saoPaulo(), c.local };
        EXPECT_EQ(AvisosCalc::titulo(Fuso::inicioDoDia(c.dia), agora, cal), QString::fromUtf8(c.titulo))
            << c.dia.toString(Qt::ISODate).toStdString();
    }
    // "Now" late on the 1st in São Paulo is already the 2nd in UTC: the day is São Paulo's.
    const QDateTime tarde(QDate(2026, 3, 2), QTime(2, 30), Qt::UTC);
    // 02:30 UTC on the 2nd is 23:30 on the 1st in São Paulo. Counted in UTC days, this title would
    // be "Yesterday".
    EXPECT_EQ(AvisosCalc::titulo(dia1, tarde, emIngles()), QStringLiteral("Today"));
}

// Whatever ties the year to the rest goes with it: the comma or quoted 'de' before it, or the
// quoted or bare text after it. A pattern without a year comes back untouched, including the
// doubled quote inside its literal.
TEST(AvisosPorDia, TheLongDateWithoutItsYear)
{
    struct Caso {
        const char* formato;
        const char* esperado;
    } casos[] = {
        { "dddd, MMMM d, yyyy", "dddd, MMMM d" },
        { "dddd, d 'de' MMMM 'de' yyyy", "dddd, d 'de' MMMM" },
        { "dddd, d. MMMM yyyy", "dddd, d. MMMM" },
        { "d MMMM yyyy 'г.'", "d MMMM" },
        { "yyyy年M月d日dddd", "M月d日dddd" },
        { "dddd, d 'it''s' MMMM", "dddd, d 'it''s' MMMM" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AvisosCalc::formatoSemAno(QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.formato;
}

TEST(AvisosPorDia, CountOfASection)
{
    // One is the singular; the number is written in both forms.
    EXPECT_EQ(AvisosCalc::contagem(1), QStringLiteral("1 alert"));
    EXPECT_EQ(AvisosCalc::contagem(12), QStringLiteral("12 alerts"));
}

} // namespace AvisosCalcTest
