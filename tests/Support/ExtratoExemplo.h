/*
 * Builds workbooks in memory from a few numbers, with no randomness, so the same arguments give
 * the same cells. Each sheet builder starts a sheet with its header row and appends data rows
 * whose values follow the header's column order by position alone, so a column added to one must
 * be added to the other. The two functions at the end pick ticker ranges and row counts and pass
 * the sheets to the xlsx writer, which returns the bytes.
 */
#pragma once

// Generated B3 consolidated statements for tests and benchmarks: the sheet
// names, headers and kinds of rows of the investor-area report, with made-up
// tickers, institutions and amounts.

#include "ZipEscrita.h"

namespace ExtratoExemplo {

inline QString S(const char16_t* s = u"")
{
    return QString::fromUtf16(s);
}

// Writes `i` as four base-26 letters, lowest digit first and therefore prepended, then adds the
// digit: 0 and 3 give AAAA3, 27 and 3 give AABB3. Letters repeat from 26^4 = 456,976 on.
inline QString ticker(int i, int digito)
{
    QString t;
    for (int k = 0, n = i; k < 4; ++k, n /= 26)
        t.prepend(QChar(u'A' + n % 26));
    return t + QString::number(digito);
}

inline const QStringList& instituicoes()
{
    static const QStringList i { QStringLiteral("XP INVESTIMENTOS CCTVM S/A"),
        QStringLiteral("BTG PACTUAL CTVM S/A"), QStringLiteral("ITAÚ CV S/A"),
        QStringLiteral("NU INVEST CORRETORA") };
    return i;
}

// A sheet of listed assets: `ativos` tickers, each held at `corretoras` institutions.
inline ZipEscrita::Folha listados(const QString& nome, int primeiro, int ativos, int corretoras, int digito)
{
    // The header is row zero of the sheet; the loops below append after it.
    ZipEscrita::Folha f { nome,
        { { S(u"Produto"), S(u"Instituição"), S(u"Conta"), S(u"Código de Negociação"), S(u"CNPJ da Empresa"),
            S(u"Código ISIN / Distribuição"), S(u"Tipo"), S(u"Escriturador"), S(u"Quantidade"),
            S(u"Quantidade Disponível"), S(u"Quantidade Indisponível"), S(u"Motivo"),
            S(u"Preço de Fechamento"), S(u"Valor Atualizado") } } };
    for (int a = 0; a < ativos; ++a) {
        const QString t = ticker(primeiro + a, digito);
        for (int c = 0; c < corretoras; ++c) {
            // Stays between 10 and 400 in steps of 10 and differs between neighbouring
            // institutions: asset 1 at institution 2 gives 10 * (1 + 13) = 140.
            const double qtd = 10.0 * (1 + (a * 7 + c * 3) % 40);
            // Depends on the asset alone, so a ticker has one price at all its institutions. It
            // ranges from 5.0 to 94.9: asset 1 gives 5 + 3.7 = 8.7.
            const double preco = 5.0 + (a * 37 % 900) / 10.0;
            f.linhas.append({ t + S(u" - EMPRESA ") + QString::number(primeiro + a) + S(u" S.A."),
                instituicoes()[c % instituicoes().size()], QString::number(100000 + a * 10 + c), t,
                S(u"00.000.000/0001-00"), S(u"BR") + t + S(u"OR00"), S(u"ON"), S(u"BANCO ESCRITURADOR S/A"),
                qtd, qtd, 0.0, S(u"-"), preco, qtd * preco });
        }
    }
    // A closing row with no product or ticker; its label sits in the price column and its amount
    // is fixed, not summed from the rows.
    f.linhas.append({ S(), S(), S(), S(), S(), S(), S(), S(), S(), S(), S(), S(), S(u"Total"), 123456.78 });
    return f;
}

inline ZipEscrita::Folha emprestimos(int primeiro, int contratos)
{
    ZipEscrita::Folha f { S(u"Posição - Empréstimos"),
        { { S(u"Produto"), S(u"Instituição"), S(u"Natureza"), S(u"Número de Contrato"), S(u"Modalidade"),
            S(u"OPA"), S(u"Liquidação antecipada"), S(u"Taxa"), S(u"Comissão"), S(u"Data de registro"),
            S(u"Data de vencimento"), S(u"Quantidade"), S(u"Preço de Fechamento"),
            S(u"Valor Atualizado") } } };
    // Every fourth contract is a borrower's (3, 7, 11...), the rest are lender's. Tickers always
    // end in 3, so they can coincide with those of a stock sheet that starts at the same number.
    for (int i = 0; i < contratos; ++i) {
        const QString t = ticker(primeiro + i, 3);
        f.linhas.append({ t + S(u" - EMPRESA"), instituicoes()[i % 2],
            i % 4 == 3 ? S(u"Tomador") : S(u"Doador"), QString::number(900000 + i), S(u"Voluntário"),
            S(u"Não"), S(u"Sim"), 0.5, 0.0, S(u"02/01/2025"), S(u"02/07/2026"), 100.0, 10.0, 1000.0 });
    }
    return f;
}

inline ZipEscrita::Folha tesouro(int titulos)
{
    const QStringList nomes { S(u"Tesouro Selic 2029"), S(u"Tesouro IPCA+ com Juros Semestrais 2035"),
        S(u"Tesouro Prefixado 2027"), S(u"Tesouro RendA+ Aposentadoria Extra 2049"),
        S(u"Tesouro Educa+ 2030") };
    ZipEscrita::Folha f { S(u"Posição - Tesouro Direto"),
        { { S(u"Produto"), S(u"Instituição"), S(u"Código ISIN"), S(u"Indexador"), S(u"Vencimento"),
            S(u"Quantidade"), S(u"Quantidade Disponível"), S(u"Quantidade Indisponível"), S(u"Motivo"),
            S(u"Valor Aplicado"), S(u"Valor bruto"), S(u"Valor líquido"), S(u"Valor Atualizado") } } };
    // Five names against four institutions: a pair repeats only after 20 rows, so a name that
    // comes back before that is held elsewhere. Maturity is a numeric cell here, while the loans
    // sheet writes its dates as text.
    for (int i = 0; i < titulos; ++i)
        f.linhas.append({ nomes[i % nomes.size()], instituicoes()[i % instituicoes().size()],
            S(u"BRSTNCLF1RU6"), S(u"SELIC"), 46000.0 + 180 * i, 0.5 + i, 0.5 + i, 0.0, S(u"-"),
            1000.0 * (i + 1), 1100.0 * (i + 1), 1080.0 * (i + 1), 1100.0 * (i + 1) });
    return f;
}

inline ZipEscrita::Folha rendaFixa(int titulos)
{
    const QStringList tipos { S(u"CDB"), S(u"LCI"), S(u"LCA"), S(u"DEBENTURE"), S(u"CRA") };
    ZipEscrita::Folha f { S(u"Posição - Renda Fixa"),
        { { S(u"Produto"), S(u"Instituição"), S(u"Emissor"), S(u"Código"), S(u"Indexador"),
            S(u"Tipo de regime"), S(u"Data de Emissão"), S(u"Vencimento"), S(u"Quantidade"),
            S(u"Quantidade Disponível"), S(u"Quantidade Indisponível"), S(u"Motivo"), S(u"Contraparte"),
            S(u"Preço Atualizado MTM"), S(u"Valor Atualizado MTM"), S(u"Preço Atualizado CURVA"),
            S(u"Valor Atualizado CURVA") } } };
    for (int i = 0; i < titulos; ++i) {
        // The kind cycles every five rows and also picks the code: row 3 is a debenture with
        // DEBX1003, while every other kind gets a CDB code, such as CDB1 for row 1.
        const QString tipo = tipos[i % tipos.size()];
        f.linhas.append({ tipo + S(u" - BANCO ") + QString::number(i), instituicoes()[i % 2],
            S(u"BANCO ") + QString::number(i) + S(u" S.A."),
            tipo == u"DEBENTURE" ? S(u"DEBX") + QString::number(1000 + i) : S(u"CDB") + QString::number(i),
            S(u"DI"), S(u"Depósito"), S(u"10/01/2024"), 46500.0 + 30 * i, 1.0, 1.0, 0.0, S(u"-"), S(u"-"),
            1000.0 + i, 1000.0 + i, 1010.0 + i, 1010.0 + i });
    }
    return f;
}

// Six sheets and a few hundred rows: what an investor with a broad portfolio
// at several brokers downloads. It yields 99 preview lines.
inline QByteArray realista()
{
    // The starts 0, 100 and 200 keep the listed tickers apart: 40 + 10 + 20 = 70, plus 15 and 14
    // titles, make the 99 lines. The 20 loans reuse the first 20 stock tickers and add none.
    // Changing a count or a start changes that total.
    return ZipEscrita::xlsx({
        listados(QStringLiteral("Posição - Ações"), 0, 40, 3, 3),
        listados(QStringLiteral("Posição - BDR"), 100, 10, 3, 4),
        listados(QStringLiteral("Posição - Fundos"), 200, 20, 3, 1),
        emprestimos(0, 20),
        tesouro(15),
        rendaFixa(14),
    });
}

// A big workbook: three sheets of listed assets with `linhas` rows each.
inline QByteArray grande(int linhas)
{
    // Half as many tickers, each at two institutions, give the rows asked for; an odd `linhas`
    // loses one, so 1001 gives 1000. Header and total rows come on top.
    return ZipEscrita::xlsx({
        listados(QStringLiteral("Posição - Ações"), 0, linhas / 2, 2, 3),
        listados(QStringLiteral("Posição - Fundos"), 20000, linhas / 2, 2, 1),
        listados(QStringLiteral("Posição - BDR"), 40000, linhas / 2, 2, 4),
    });
}

} // namespace ExtratoExemplo
