/*
 * Checks how a row shows one payment event. The first test calls the static textos with an event,
 * a fixed moment and a hidden flag, and compares the result without building a row. The others
 * build a LinhaProvento with a test clock and check its accessible name, its drawn state or its
 * geometry.
 */
#include "ApoioComponentes.h"
#include "Componentes/LinhaProvento.h"
#include "Formato/Privacidade.h"
#include "RelogioTeste.h"

namespace ProventoTest {

// The year matters: a 2026 date shows as "20 mar", while one from 2025 carries its year, as in "15
// dez 2025".
const QDateTime agora(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC);

// Of the dates, this fills in only data_pagto; a test must reset it to reach the others.
EventoProvento evento()
{
    EventoProvento e;
    e.ticker = QStringLiteral("ITSA4");
    e.tipo = QStringLiteral("JCP");
    e.classe = QStringLiteral("Ações");
    e.valor_total = 123.4;
    e.data_pagto = QStringLiteral("2026-03-20");
    return e;
}

// Leaves the hidden-values switch as it found it.
struct Oculto {
    // The old value is read in the initialiser, before the body sets the new one; the other way
    // round, antes would hold v.
    explicit Oculto(bool v) : antes(Privacidade::ativo()) { Privacidade::definir(v); }
    ~Oculto() { Privacidade::definir(antes); }
    bool antes;
};

TEST(LinhaProvento, WhatTheRowShowsOfAnEvent)
{
    using T = LinhaProvento::Textos;
    EXPECT_EQ(LinhaProvento::textos(evento(), agora, false),
        (T { QStringLiteral("ITSA4"), QStringLiteral("JCP"), QStringLiteral("20 mar"),
            QStringLiteral("R$ 123,40"), false }));

    // A missing ticker or date becomes a dash, a missing kind stays empty and a missing amount
    // reads as zero.
    EventoProvento vazio;
    EXPECT_EQ(LinhaProvento::textos(vazio, agora, false),
        (T { QStringLiteral("—"), QString(), QStringLiteral("—"), QStringLiteral("R$ 0,00"), false }));

    // The first date present decides, even when it does not read.
    EventoProvento e = evento();
    // The order is data_pagto, data_pagamento, data_com. With the first gone, 2025-12-15 wins over
    // 2026-03-01, and "soon" gives a dash, not the "1 mar" of data_com.
    e.data_pagto.reset();
    e.data_pagamento = QStringLiteral("2025-12-15");
    e.data_com = QStringLiteral("2026-03-01");
    EXPECT_EQ(LinhaProvento::textos(e, agora, false).data, QStringLiteral("15 dez 2025"));
    e.data_pagamento = QStringLiteral("soon");
    EXPECT_EQ(LinhaProvento::textos(e, agora, false).data, QStringLiteral("—"));
    e.data_pagamento.reset();
    EXPECT_EQ(LinhaProvento::textos(e, agora, false).data, QStringLiteral("1 mar"));

    e.pagamento_estimado = true;
    EXPECT_TRUE(LinhaProvento::textos(e, agora, false).estimada);
    EXPECT_EQ(LinhaProvento::textos(e, agora, true).valor, QStringLiteral("R$ •••"));
}

TEST(LinhaProvento, ReadsAsOneElementAndSaysWhenTheDateIsEstimated)
{
    // The name holds the amount, so the switch must be off. Declared before the row, this and the
    // clock outlive it.
    Oculto visivel(false);
    RelogioTeste relogio(agora);
    EventoProvento e = evento();
    LinhaProvento linha(e, true, true, relogio.relogio());
    EXPECT_EQ(linha.accessibleName(), QStringLiteral("ITSA4, JCP, to receive, 20 mar, R$ 123,40"));
    EXPECT_EQ(linha.accessibleDescription(), QString());

    e.pagamento_estimado = true;
    linha.definir(e, false, false);
    EXPECT_EQ(linha.accessibleName(), QStringLiteral("JCP, 20 mar, R$ 123,40"));
    EXPECT_EQ(linha.accessibleDescription(), QStringLiteral("Estimated date"));
    EXPECT_EQ(LinhaProvento::dicaEstimada(),
        QStringLiteral("Estimated date: B3 hasn’t published the payment date yet."));

    // The date sits right before the amount's frame of at least 80 points.
    linha.resize(420, linha.sizeHint().height());
    // The right edge is 420 less the 80 of the amount's frame and a gap of 8, which is 332.
    linha.show();
    EXPECT_NEAR(linha.areaData().right(), 420 - 80 - 8, 0.01);
}

TEST(LinhaProvento, TheHiddenSwitchIsReadWhenTheRowIsDrawn)
{
    Oculto visivel(false);
    RelogioTeste relogio(agora);
    LinhaProvento linha(evento(), true, false, relogio.relogio());
    linha.resize(400, linha.sizeHint().height());
    EXPECT_EQ(linha.textosAtuais().valor, QStringLiteral("R$ 123,40"));
    Privacidade::definir(true);
    // Setting the switch does not by itself bring the new text here: the row is drawn before its
    // texts are read again.
    desenho(linha);
    EXPECT_EQ(linha.textosAtuais().valor, QStringLiteral("R$ •••"));
    EXPECT_TRUE(linha.accessibleName().endsWith(QStringLiteral("R$ •••")));
}

TEST(LinhaProvento, ALongKindGivesWayToTheDateAndAmount)
{
    RelogioTeste relogio(agora);
    EventoProvento e = evento();
    e.tipo = QStringLiteral("Rendimento de fundo imobiliário com um nome muito comprido");
    LinhaProvento linha(e, true, true, relogio.relogio());
    linha.resize(460, linha.sizeHint().height());
    linha.show();
    EXPECT_TRUE(linha.tipoVisivel().endsWith(QChar(0x2026)));
    // More than three characters means that some of the kind is left beside the ellipsis.
    EXPECT_GT(linha.tipoVisivel().size(), 3);
    EXPECT_GE(linha.areaData().left(), 0);
}

} // namespace ProventoTest
