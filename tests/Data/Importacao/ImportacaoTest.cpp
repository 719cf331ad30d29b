/*
 * Pins down the values an import passes through, with no file read and no server called: the kind
 * detected for some bytes, the JSON body built from them, the counts of a preview, and the plan,
 * result or error decoded from an answer. The larger tests walk a table of cases and stream the
 * case's name or text into the assertion, so that a failure tells which row broke. The same short
 * zip sample serves both detection and the body builder. Nothing mutable is shared between tests,
 * so they may run in any order.
 */
#include "Importacao/Importacao.h"

#include "Impressao.h"
#include "TesteJson.h"

#include <gtest/gtest.h>

namespace ImportacaoTest {

// The literals hold accents and curly quotes in UTF-8. A Latin-1 conversion would split each of
// them into two or more characters, and comparisons with decoded text would fail.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Four signature bytes followed by text that is no archive. Detection and the body builder both
// accept it as a workbook, so these tests show that they go by the signature and don't unpack the
// contents.
const QByteArray zip = QByteArrayLiteral("PK\x03\x04resto");

// The rows fix an order of precedence. Empty data and the two binary signatures win over the name:
// "dados.csv" with zip bytes is a workbook. Next comes the extension in any case, where .xlsx or
// .xlsm without the signature is refused and .csv or .txt is accepted. Only a name that settles
// nothing leaves the choice to the contents.
TEST(TipoArquivoImportacao, DetectionBySignatureThenNameThenContent)
{
    // The two samples straddle the edge of the stretch searched for a zero byte, the first 4096
    // bytes. Index 4096 is just outside, so the file still counts as text; index 4095 is the last
    // one inside, so a file without a telling extension is refused.
    QByteArray zeroDepois(5000, 'a');
    zeroDepois[4096] = '\0';
    QByteArray zeroAntes(5000, 'a');
    zeroAntes[4095] = '\0';
    using T = TipoArquivoImportacao;
    using E = ErroImportacao;
    struct Caso {
        const char* nome;
        // Data with zero bytes inside needs an explicit length, as in the PNG row with its 10
        // bytes. Built from a plain literal, the array would end at the first zero.
        QByteArray dados;
        // Holds either the kind to be detected or the reason for refusal; the loop picks its
        // assertions by which of the two is present.
        std::variant<T::Caso, E::Caso> esperado;
    } casos[] = {
        { "posicao.xlsx", zip, T::xlsxB3 },
        { "dados.csv", zip, T::xlsxB3 },
        { "x.xlsx", QByteArray(), E::arquivoVazio },
        { "antigo.xls", QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1"), E::xlsAntigo },
        { "antigo.csv", QByteArrayLiteral("\xD0\xCF\x11\xE0"), E::xlsAntigo },
        { "carteira.xlsx", "ticker;qtd", E::naoEXlsx },
        { "carteira.XLSM", "ticker;qtd", E::naoEXlsx },
        { "pasta/carteira.Csv", zeroAntes, T::csv },
        { "notas.txt", "x", T::csv },
        { "semextensao", "ticker;qtd", T::csv },
        { "semextensao", zeroDepois, T::csv },
        { "semextensao", zeroAntes, E::formatoDesconhecido },
        { "foto.png", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), E::formatoDesconhecido },
        { "PK", "PK\x03", T::csv },
    };
    for (const Caso& c : casos) {
        auto r = T::detectar(q(c.nome), c.dados);
        if (std::holds_alternative<T::Caso>(c.esperado)) {
            // ASSERT rather than EXPECT, because the next line takes the value, which is there
            // only on success.
            ASSERT_TRUE(r) << c.nome;
            EXPECT_EQ(r.valor(), std::get<T::Caso>(c.esperado)) << c.nome;
        } else {
            ASSERT_FALSE(r) << c.nome;
            EXPECT_EQ(r.erro(), E(std::get<E::Caso>(c.esperado))) << c.nome;
        }
    }
    EXPECT_EQ(T(T::csv).titulo(), q("CSV spreadsheet"));
    EXPECT_EQ(T(T::xlsxB3).titulo(), q("B3 Excel statement"));
    // The raw value is the one sent as file_type, and it must match in full: "xlsx" alone names no
    // kind.
    EXPECT_EQ(T::deRawValue(u"xlsx_b3"), T(T::xlsxB3));
    EXPECT_EQ(T::deRawValue(u"xlsx"), std::nullopt);
}

TEST(ErroImportacao, UserTexts)
{
    using E = ErroImportacao;
    // These are the exact texts a user reads, typographic quotes included, so a change of wording
    // has to be made here too. The text for semAtivos doesn't mention the skipped lines it
    // carries.
    const std::pair<E, const char*> casos[] = {
        { E::semAtivos({ { q("X"), q("y") } }), "No valid asset in the file." },
        { E::arquivoVazio, "The file is empty." },
        { E::grandeDemais,
            "The file is larger than 5 MB. The B3 statement is much smaller: check that it’s the right "
            "file." },
        { E::xlsAntigo,
            "This is an old Excel file (.xls). Open it in Excel or Numbers and save it as .xlsx." },
        { E::naoEXlsx,
            "This file ends in .xlsx but isn’t an Excel workbook. Download the statement from B3 again." },
        { E::xlsxComoCsv, "This file is an Excel workbook, not a CSV." },
        { E::formatoDesconhecido, "Choose the Excel file (.xlsx) from B3 or a CSV." },
        { E::planilhaIlegivel,
            "Couldn’t read this spreadsheet. Download the statement from B3 again and try once more." },
        { E::semAbasB3,
            "No B3 position sheet in this file. Use the consolidated report, which has the “Posição” sheets "
            "(stocks, funds, BDRs, Treasury and fixed income)." },
        { E::semColunaTicker,
            "The CSV needs a “ticker” column, plus “qtd” and “pm” for quantity and average price." },
        { E::semConfirmacao, "Confirm the import to continue." },
        { E::limitePorHora, "You can import up to 5 files per hour. Try again later." },
    };
    for (const auto& [erro, texto] : casos)
        EXPECT_EQ(erro.errorDescription(), q(texto));
    // Skipped lines take part in equality even though the text is the same. Without that, the
    // semAtivos rows in RefusedAnswers would pass whatever lines were decoded.
    EXPECT_NE(E::semAtivos({ { q("X"), q("y") } }), E::semAtivos({}));
    EXPECT_EQ(E(E::nenhumAtivo), E::semAtivos({}));
}

TEST(CorpoImportacao, BodyMembersAndRefusals)
{
    using T = TipoArquivoImportacao;
    // 18 bytes, a multiple of three, so the Base64 is 24 characters long and has no "=" padding.
    const QByteArray csv = QByteArrayLiteral("ticker;qtd\nPETR4;1");
    const QString b64 = QStringLiteral("dGlja2VyO3F0ZApQRVRSNDsx"); // standard Base64, no line breaks
    struct Caso {
        const char* nome;
        T tipo;
        ModoImportacao modo;
        QuantidadeImportacao quantidade;
        bool previa;
        // The expected body without file_base64, which the loop adds since it is the same in each
        // row. Whole objects are compared, so an extra member fails as well: a plan carries previa
        // and no confirm, an import the reverse, and quantidade appears only for definir in a
        // merge.
        const char* corpo;
    } casos[] = {
        { "merge and set, plan", T::csv, ModoImportacao::merge, QuantidadeImportacao::definir, true,
            R"({"file_type":"csv","mode":"merge","previa":true,"quantidade":"definir"})" },
        { "merge and add, import", T::csv, ModoImportacao::merge, QuantidadeImportacao::somar, false,
            R"({"file_type":"csv","mode":"merge","confirm":true})" },
        { "replace ignores the quantity option", T::csv, ModoImportacao::replace,
            QuantidadeImportacao::definir, false, R"({"file_type":"csv","mode":"replace","confirm":true})" },
    };
    for (const Caso& c : casos) {
        auto corpo = CorpoImportacao::montar(csv, c.tipo, c.modo, c.quantidade, c.previa);
        ASSERT_TRUE(corpo) << c.nome;
        QJsonObject esperado = json(c.corpo).toObject();
        esperado.insert(QStringLiteral("file_base64"), b64);
        EXPECT_EQ(corpo.valor(), esperado) << c.nome;
    }
    EXPECT_EQ(
        CorpoImportacao::montar(zip, T::xlsxB3, ModoImportacao::merge, QuantidadeImportacao::somar, true)
            ->value(QStringLiteral("file_type")),
        QJsonValue(q("xlsx_b3")));

    // 5 * 1024 * 1024 bytes is the largest size accepted; one byte more is refused, as the table
    // below shows.
    const QByteArray limite(5242880, 'a');
    const QByteArray acima(5242881, 'a');
    EXPECT_TRUE(
        CorpoImportacao::montar(limite, T::csv, ModoImportacao::merge, QuantidadeImportacao::somar, false));
    // The declared kind has to agree with the bytes in both directions: CSV text sent as a
    // workbook and a workbook sent as CSV each get their own error.
    const std::tuple<QByteArray, T, ErroImportacao::Caso> ruins[] = {
        { QByteArray(), T::csv, ErroImportacao::arquivoVazio },
        { acima, T::csv, ErroImportacao::grandeDemais },
        { csv, T::xlsxB3, ErroImportacao::naoEXlsx },
        { zip, T::csv, ErroImportacao::xlsxComoCsv },
    };
    for (const auto& [dados, tipo, erro] : ruins)
        EXPECT_EQ(
            CorpoImportacao::montar(dados, tipo, ModoImportacao::merge, QuantidadeImportacao::somar, false)
                .erro(),
            ErroImportacao(erro));
}

TEST(PreviaImportacao, CountsWithoutPriceAndRate)
{
    // C lacks both price and rate and is counted on both sides: A and C have no price, B and C no
    // rate. The two counts can therefore add up to more than the number of lines.
    const PreviaImportacao p { { { .ticker = q("A"), .pm = 0 },
                                   { .ticker = q("B"), .pm = 2, .semTaxa = true },
                                   { .ticker = q("C"), .pm = 0, .semTaxa = true } },
        {} };
    EXPECT_EQ(p.semPM(), 2);
    EXPECT_EQ(p.semTaxa(), 2);
}

TEST(PlanoImportacao, PlanAnswerNeedsPreviaAndReadsItemsLeniently)
{
    using E = PlanoImportacao::Efeito;
    // Within an item nothing is fatal. An unknown or non-text efeito becomes soma, a quantity
    // given as the string "10" and a sem_pm of "sim" keep their defaults, and an item without a
    // ticker stays in the list with an empty one, so positions still match those in the answer.
    const auto plano = Json::decodificar<PlanoImportacao>(QByteArrayLiteral(R"({"previa": true, "itens": [
        {"ticker": "PETR4", "efeito": "novo", "qtd_antes": 0, "qtd_depois": 100, "pm_antes": 0, "pm_depois": 25.5,
         "sem_pm": false, "sem_taxa": true},
        {"ticker": "VALE3", "efeito": "explodido", "qtd_antes": "10", "sem_pm": "sim"},
        {"efeito": 3},
        {}
    ]})"));
    ASSERT_TRUE(plano);
    EXPECT_TRUE(plano->doServidor);
    EXPECT_EQ(plano->itens,
        (QList<PlanoImportacao::Item> {
            { q("PETR4"), E::novo, 0, 100, 0, 25.5, false, true },
            { q("VALE3"), E::soma },
            { QString(), E::soma },
            { QString(), E::soma },
        }));
    EXPECT_EQ(plano->novos(), 1);

    // Only the JSON literal true marks an answer as a plan. A missing member, false, the number 1
    // and the string "true" all give the same error, even though the items list is valid.
    for (const char* ruim : { R"({"itens": []})", R"({"previa": false, "itens": []})",
             R"({"previa": 1, "itens": []})", R"({"previa": "true", "itens": []})" }) {
        const auto r = Json::decodificar<PlanoImportacao>(QByteArray(ruim));
        ASSERT_FALSE(r) << ruim;
        EXPECT_EQ(r.erro(), (Json::Erro { Json::Erro::Tipo::dadosCorrompidos, q("previa"), q("sem previa") }))
            << ruim;
    }
    // The leniency stops at the structure: itens has to be present, be a list and hold objects
    // only, inside a top-level object.
    for (const char* ruim : { R"({"previa": true})", R"({"previa": true, "itens": {}})",
             R"({"previa": true, "itens": [1]})", R"([])" })
        EXPECT_FALSE(Json::decodificar<PlanoImportacao>(QByteArray(ruim))) << ruim;
}

TEST(PlanoImportacao, ItemByIndexOrTicker)
{
    using E = PlanoImportacao::Efeito;
    PlanoImportacao p;
    // A appears twice on purpose, so that a search by ticker alone would find only the first one.
    p.itens = { { q("A"), E::novo }, { q("B"), E::soma }, { q("A"), E::duplicado } };
    // The index counts only if the item there has the ticker asked for. Index 2 is an A and gives
    // duplicado; index 1 is B, so the search falls back to the first A, novo. Indexes outside the
    // list, 5 and -1, fall back the same way.
    EXPECT_EQ(p.item(2, q("A"))->efeito, E::duplicado);
    EXPECT_EQ(p.item(1, q("A"))->efeito, E::novo);
    EXPECT_EQ(p.item(5, q("B"))->efeito, E::soma);
    EXPECT_EQ(p.item(-1, q("B"))->efeito, E::soma);
    EXPECT_EQ(p.item(0, q("C")), std::nullopt);
}

TEST(ResultadoImportacao, EveryMemberReadsLeniently)
{
    // Counts are taken only from whole JSON numbers: 4.0 reads as 4, while "3", 1.5 and null leave
    // the default. A skipped line may be plain text, which becomes the reason with "-" as its
    // ticker, or an object, where a ticker that isn't text also becomes "-".
    const auto r
        = lerOk<ResultadoImportacao>(R"({"imported": 2, "merged": "3", "ajustados": 1.5, "sem_mudanca": 4.0,
        "replaced": null, "skipped": 2, "skipped_details": ["Linha 3 vazia", {"ticker": "XPTO3", "motivo": "Não existe"},
        {"ticker": 5}], "requires_pm_input": 1, "total_processado": 9, "mode": "merge", "simulado": true})");
    ResultadoImportacao esperado;
    esperado.imported = 2;
    esperado.sem_mudanca = 4;
    esperado.skipped = 2;
    esperado.skipped_details
        = { { q("-"), q("Linha 3 vazia") }, { q("XPTO3"), q("Não existe") }, { q("-"), QString() } };
    esperado.requires_pm_input = 1;
    esperado.total_processado = 9;
    esperado.mode = q("merge");
    EXPECT_EQ(r, esperado);

    // One element of another kind empties the list; nothing else fails.
    const auto ruim = lerOk<ResultadoImportacao>(R"({"skipped_details": ["a", 3], "mode": 5})");
    EXPECT_EQ(ruim, ResultadoImportacao {});
    EXPECT_EQ(lerOk<ResultadoImportacao>("{}"), ResultadoImportacao {});
}

} // namespace ImportacaoTest

namespace ImportacaoTest {

// The rows fix which part of the answer decides. A known hint wins over any status, even 500;
// after it come 413 and 429, whatever the body holds. A 400 whose object has skipped_details means
// no valid asset, even if the value is null or malformed, which gives an empty list. The same
// member under 422 has no such meaning, and what remains becomes a server error.
TEST(ErroImportacao, RefusedAnswers)
{
    using E = ErroImportacao;
    struct Caso {
        int status;
        const char* corpo;
        E esperado;
    } casos[] = {
        { 413, R"({"hint": "wrong_format_csv_as_xlsx"})", E::naoEXlsx },
        { 500, R"({"hint": "wrong_format_xlsx_as_csv", "error": "x"})", E::xlsxComoCsv },
        { 413, R"({"hint": "outra"})", E::grandeDemais },
        { 413, "", E::grandeDemais },
        { 429, "<html>", E::limitePorHora },
        { 400, R"({"skipped_details": ["Sem ticker", "Linha 3"]})",
            E::semAtivos({ { q("-"), q("Sem ticker") }, { q("-"), q("Linha 3") } }) },
        { 400, R"({"skipped_details": [{"ticker": "XPTO3", "motivo": "Não listado"}], "error": "nenhum"})",
            E::semAtivos({ { q("XPTO3"), q("Não listado") } }) },
        { 400, R"({"skipped_details": null})", E::semAtivos({}) },
        { 400, R"({"skipped_details": ["ok", 5]})", E::semAtivos({}) },
        { 400, R"({"skipped_details": {}})", E::semAtivos({}) },
        { 422, R"({"skipped_details": []})", E::doServidor(ApiErro::http(422)) },
        { 400, R"({"error": "Arquivo inválido"})",
            E::doServidor(ApiErro::daResposta(400, "{\"error\": \"Arquivo inválido\"}")) },
        { 400, R"(["skipped_details"])", E::doServidor(ApiErro::http(400)) },
        { 400, "no json", E::doServidor(ApiErro::http(400)) },
        { 400, R"({})", E::doServidor(ApiErro::http(400)) },
        { 400, R"({"hint": 4})", E::doServidor(ApiErro::http(400)) },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(E::daResposta(c.status, QByteArray(c.corpo)), c.esperado) << c.status << " " << c.corpo;

    // The server's own message is shown with the spaces around it removed.
    EXPECT_EQ(
        E::daResposta(400, R"({"error": " Arquivo inválido "})").errorDescription(), q("Arquivo inválido"));
    EXPECT_EQ(
        E::daResposta(500, "").errorDescription(), q("The server didn’t answer. Try again in a moment."));
    EXPECT_EQ(
        E::doServidor(ApiErro::somenteLeitura()).errorDescription(), q("Sign in to change your portfolio."));
    EXPECT_EQ(E(E::servidor).errorDescription(), q("The server didn’t answer. Try again in a moment."));
    // The status is part of the comparison, so the table above does tell one server error from
    // another.
    EXPECT_NE(E::doServidor(ApiErro::http(400)), E::doServidor(ApiErro::http(401)));
}

} // namespace ImportacaoTest
