/*
 * Pins down the navigation value types: pages, sheets and inspector contexts. The tests build
 * values directly and check what they report, with no window, store or event loop. Pages and sheet
 * ids are checked against literal tables, so changing a raw value, title, symbol or id means
 * changing its row too. Equality is checked with pairs that should match and near misses that
 * should not.
 */
#include "Navegacao/Folha.h"

#include "Navegacao/Contexto.h"
#include "Navegacao/Pagina.h"

#include <gtest/gtest.h>

namespace {

TEST(PaginaTest, SixPagesInOrderWithExactRawValuesAndTitles)
{
    const struct {
        Pagina pagina;
        const char16_t *raw, *titulo, *simbolo;
    } tabela[] = {
        { Pagina::resumo, u"resumo", u"Overview", u"square.grid.2x2" },
        { Pagina::carteira, u"carteira", u"Portfolio", u"chart.pie" },
        { Pagina::patrimonio, u"patrimonio", u"Net Worth", u"chart.line.uptrend.xyaxis" },
        { Pagina::proventos, u"proventos", u"Dividends", u"dollarsign.circle" },
        { Pagina::noticias, u"noticias", u"News", u"newspaper" },
        { Pagina::avisos, u"avisos", u"Alerts", u"bell" },
    };
    ASSERT_EQ(Pagina::todos().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Pagina::todos()[i], tabela[i].pagina);
        EXPECT_EQ(tabela[i].pagina.rawValue(), QString::fromUtf16(tabela[i].raw));
        EXPECT_EQ(tabela[i].pagina.titulo(), QString::fromUtf16(tabela[i].titulo));
        EXPECT_EQ(tabela[i].pagina.simbolo(), QString::fromUtf16(tabela[i].simbolo));
        EXPECT_EQ(Pagina::deRawValue(QString::fromUtf16(tabela[i].raw)), tabela[i].pagina);
    }
    // Lookup is exact: a different word, a capital letter, empty text and a trailing space must
    // each find no page.
    for (const char16_t* nenhuma : { u"summary", u"Resumo", u"", u"carteira " })
        EXPECT_FALSE(Pagina::deRawValue(nenhuma));
}

TEST(FolhaTest, IdentitiesFollowTheirCaseAndPayload)
{
    Lancamento compra;
    compra.id = QStringLiteral("l-42");
    // Payload parts are joined with hyphens, so BBAS3 and l-42 give "lancamento-BBAS3-l-42". A
    // missing ticker leaves its place empty, hence the double hyphen in "registrar--compra". The
    // import's file and the goals' tab stay out of the id.
    const struct {
        Folha folha;
        const char16_t* id;
    } casos[] = {
        { Folha::adicionar(TipoCadastro::bolsa), u"adicionar-bolsa" },
        { Folha::adicionar(TipoCadastro::rendaFixa), u"adicionar-rendaFixa" },
        { Folha::adicionar(TipoCadastro::cripto), u"adicionar-cripto" },
        { Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::compra), u"registrar-PETR4-compra" },
        { Folha::registrar(QStringLiteral("PETR4"), Movimento::Tipo::venda), u"registrar-PETR4-venda" },
        { Folha::registrar(std::nullopt, Movimento::Tipo::compra), u"registrar--compra" },
        { Folha::editarAtivo(QStringLiteral("BBAS3")), u"editar-BBAS3" },
        { Folha::editarLancamento(QStringLiteral("BBAS3"), compra), u"lancamento-BBAS3-l-42" },
        { Folha::evento(QStringLiteral("MGLU3")), u"evento-MGLU3" },
        { Folha::importar(), u"importar" },
        { Folha::importar(QUrl::fromLocalFile(QStringLiteral("/tmp/extrato.xlsx"))), u"importar" },
        { Folha::metas(AbaMetas::patrimonio), u"metas" },
        { Folha::metas(AbaMetas::renda), u"metas" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.folha.id(), QString::fromUtf16(c.id));
}

TEST(FolhaTest, EqualityComparesCaseAndPayload)
{
    EXPECT_EQ(Folha::metas(AbaMetas::alocacao), Folha::metas(AbaMetas::alocacao));
    // Same identity, other tab: a different sheet value.
    EXPECT_NE(Folha::metas(AbaMetas::alocacao), Folha::metas(AbaMetas::renda));
    // Both have the id "importar", so only equality shows that a file came along.
    EXPECT_NE(Folha::importar(), Folha::importar(QUrl::fromLocalFile(QStringLiteral("/tmp/a.csv"))));
    EXPECT_NE(Folha::editarAtivo(QStringLiteral("X")), Folha::evento(QStringLiteral("X")));
    // QString() still fills the optional, so no ticker and an empty ticker must stay different
    // values.
    EXPECT_NE(Folha::registrar(std::nullopt, Movimento::Tipo::compra),
        Folha::registrar(QString(), Movimento::Tipo::compra));
}

TEST(ContextoInspectorTest, AMonthComparesItsRecordAndWhatWasAppliedBefore)
{
    EvolucaoResposta::Mes mes;
    mes.mes = QStringLiteral("03/26");
    mes.aplicado = 1000;
    using C = ContextoInspector;
    EXPECT_EQ(C::mes(mes, std::nullopt), C::mes(mes, std::nullopt));
    EXPECT_EQ(C::mes(mes, 900.0), C::mes(mes, 900.0));
    EXPECT_NE(C::mes(mes, 900.0), C::mes(mes, std::nullopt));
    EXPECT_NE(C::mes(mes, 900.0), C::mes(mes, 901.0));
    // Only ganho changes in the copy, so comparing just the month's label or aplicado would fail
    // here.
    EvolucaoResposta::Mes outro = mes;
    outro.ganho = 1;
    EXPECT_NE(C::mes(mes, 900.0), C::mes(outro, 900.0));

    EXPECT_EQ(C::ativo(QStringLiteral("PETR4")), C::ativo(QStringLiteral("PETR4")));
    // The ticker is the same on both sides; the kind of context must count too.
    EXPECT_NE(C::ativo(QStringLiteral("PETR4")), C::proventosAtivo(QStringLiteral("PETR4")));
    EXPECT_NE(C::conceito(Conceito::yoc), C::conceito(Conceito::projecao));
}

} // namespace
