/*
 * Tests the import of a statement, from its texts and state rules up to the whole sheet. A file is
 * read on a worker into a preview, a plan is made locally and asked of the service where there is
 * one, and confirming sends the bytes that were read. The first tests run tables of cases through
 * plain functions. The fixture tests write files to a temporary folder and wait for `lendo` to
 * fall before they look at the result, while scripted answers set the order of events.
 */
#include "FixturaFolhas.h"

#include "ExtratoExemplo.h"
#include "ExtratoHostil.h"
#include "Folhas/FolhaImportar.h"
#include "Folhas/PecasFolha.h"
#include "Folhas/PecasImportacao.h"
#include "Formato/Privacidade.h"

#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace {

using TextosImportacao::CorEtiqueta;
using TextosImportacao::CorNumero;
using Linha = PreviaImportacao::Linha;
using Item = PlanoImportacao::Item;
using Efeito = PlanoImportacao::Efeito;

TEST(TextosImportacaoTest, CountsAndSizes)
{
    EXPECT_EQ(TextosImportacao::tituloPrevia(1), QStringLiteral("1 asset in the file"));
    EXPECT_EQ(TextosImportacao::tituloPrevia(12), QStringLiteral("12 assets in the file"));
    EXPECT_EQ(TextosImportacao::tituloIgnoradas(1), QStringLiteral("1 row skipped"));
    EXPECT_EQ(TextosImportacao::tituloIgnoradas(1000), QStringLiteral("1000 rows skipped"));
    // The expected heights fit 33 per row plus 4: one row gives 37 and six give 202. Seven would
    // give 235, so the limit of 232 takes over and longer lists scroll.
    for (const auto& [linhas, altura] : std::vector<std::pair<int, int>> { { 1, 37 }, { 6, 202 }, { 7, 232 }, { 100, 232 } })
        EXPECT_EQ(TextosImportacao::alturaLista(linhas), altura) << linhas;
    EXPECT_EQ(TextosImportacao::avisoSemPM(0), std::nullopt);
    EXPECT_TRUE(TextosImportacao::avisoSemPM(1)->startsWith(QStringLiteral("1 asset comes in without an average price")));
    EXPECT_TRUE(TextosImportacao::avisoSemPM(3)->startsWith(QStringLiteral("3 assets come in without an average price")));
    EXPECT_TRUE(TextosImportacao::avisoSemTaxa(1)->endsWith(QStringLiteral("Edit it to set the rate, or it won’t accrue.")));
    EXPECT_TRUE(TextosImportacao::avisoSemTaxa(2)->startsWith(QStringLiteral("2 fixed-income assets come in without their rate")));
    // A dash in place of the ticker marks a row without one, so only the reason is shown.
    EXPECT_EQ(TextosImportacao::linhaIgnorada({ QStringLiteral("-"), QStringLiteral("Empty row") }), QStringLiteral("Empty row"));
    EXPECT_EQ(TextosImportacao::linhaIgnorada({ QStringLiteral("X1"), QStringLiteral("Invalid format") }),
        QStringLiteral("X1 — Invalid format"));
}

TEST(TextosImportacaoTest, EachLineShowsItsClassAmountAndEffect)
{
    // This line has neither name nor class. It counts as a stock, and the class name is shown
    // where the asset's name would be.
    const Linha acao { QStringLiteral("PETR4"), std::nullopt, std::nullopt, 100, 30 };
    const Linha fii { QStringLiteral("MXRF11"), QStringLiteral("Maxi Renda"), QStringLiteral("FII"), 50, 10 };
    // One unit at 1234.56 is shown as a rounded amount of money, "R$ 1.235", and not as a
    // quantity.
    const Linha rf { QStringLiteral("CDB-INTER-JAN27"), std::nullopt, QStringLiteral("Renda Fixa"), 1, 1234.56 };
    EXPECT_EQ(TextosImportacao::classeNormalizada(acao), QStringLiteral("Ações"));
    EXPECT_EQ(TextosImportacao::classeNormalizada(fii), QStringLiteral("FIIs"));
    EXPECT_EQ(TextosImportacao::nome(acao), QStringLiteral("Stocks"));
    EXPECT_EQ(TextosImportacao::nome(fii), QStringLiteral("Maxi Renda"));
    EXPECT_EQ(TextosImportacao::quantia(rf, false), QStringLiteral("R$ 1.235"));
    EXPECT_EQ(TextosImportacao::quantia(acao, true), QStringLiteral("•••"));

    // The four numbers are the quantity before and after, then the average price before and after.
    const auto item = [](Efeito e, double qa, double qd, double pa, double pd) {
        return Item { QStringLiteral("X"), e, qa, qd, pa, pd };
    };
    // A line without a plan item still reads as a new position, but has no tip. Fixed income shows
    // its price in the label where others show the quantity: from 1000 to 2234.5 it reads "R$
    // 1.000 → R$ 2.234", while the tip keeps the cents and the quantities. Hiding masks both the
    // label and the tip.
    const struct {
        Linha linha;
        std::optional<Item> item;
        bool oculto;
        TextosImportacao::Etiqueta etiqueta;
        const char* dica;
    } casos[] = {
        { acao, std::nullopt, false, { QStringLiteral("New position"), CorEtiqueta::ganho }, "" },
        { acao, item(Efeito::novo, 0, 100, 0, 30), false, { QStringLiteral("New position"), CorEtiqueta::ganho },
            "Average price R$ 30,00" },
        { acao, item(Efeito::novo, 0, 100, 0, 0), false, { QStringLiteral("New position"), CorEtiqueta::ganho },
            "No average price in the file" },
        { acao, item(Efeito::duplicado, 0, 0, 0, 0), false, { QStringLiteral("Skipped"), CorEtiqueta::alerta },
            "Duplicated in the file" },
        { acao, item(Efeito::ignorado, 0, 0, 0, 0), false, { QStringLiteral("Skipped"), CorEtiqueta::alerta },
            "No quantity in the file" },
        { acao, item(Efeito::igual, 100, 100, 30, 30), false, { QStringLiteral("No change"), CorEtiqueta::neutra, true },
            "Quantity 100 → 100. Average price R$ 30,00 → R$ 30,00." },
        { acao, item(Efeito::soma, 100, 200, 30, 31), false, { QStringLiteral("100 → 200"), CorEtiqueta::destaque, true },
            "Quantity 100 → 200. Average price R$ 30,00 → R$ 31,00." },
        { acao, item(Efeito::ajuste, 100, 80, 30, 30), true, { QStringLiteral("••• → •••"), CorEtiqueta::destaque, false },
            "Quantity ••• → •••. Average price R$ ••• → R$ •••." },
        { rf, item(Efeito::soma, 1, 2, 1000, 2234.5), false,
            { QStringLiteral("R$ 1.000 → R$ 2.234"), CorEtiqueta::destaque, true },
            "Quantity 1 → 2. Average price R$ 1.000,00 → R$ 2.234,50." },
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextosImportacao::etiqueta(c.linha, c.item, c.oculto), c.etiqueta) << c.dica;
        EXPECT_EQ(TextosImportacao::dica(c.item, c.oculto), QString::fromUtf8(c.dica));
    }
}

TEST(TextosImportacaoTest, TheResultShowsOnlyTheRowsThatCount)
{
    using L = TextosImportacao::LinhaResultado;
    ResultadoImportacao nada;
    // Three rows are shown even when nothing was counted, and a zero keeps the plain colour.
    EXPECT_EQ(TextosImportacao::linhasResultado(nada),
        (QList<L> { { QStringLiteral("New assets"), 0, CorNumero::primaria },
            { QStringLiteral("Added to existing assets"), 0, CorNumero::primaria },
            { QStringLiteral("Rows skipped"), 0, CorNumero::primaria } }));
    ResultadoImportacao tudo;
    tudo.imported = 3;
    tudo.merged = 2;
    tudo.sem_mudanca = 1;
    tudo.replaced = 7;
    tudo.skipped = 1;
    tudo.requires_pm_input = 2;
    // A count above zero gives some rows their own colour, such as gain for new assets and loss
    // for deleted ones. The row for quantities set from the statement is shown here at 0, though
    // the empty result leaves it out.
    EXPECT_EQ(TextosImportacao::linhasResultado(tudo),
        (QList<L> { { QStringLiteral("New assets"), 3, CorNumero::ganho },
            { QStringLiteral("Added to existing assets"), 2, CorNumero::primaria },
            { QStringLiteral("Set to the statement’s quantity"), 0, CorNumero::primaria },
            { QStringLiteral("Already matched the statement"), 1, CorNumero::primaria },
            { QStringLiteral("Deleted before importing"), 7, CorNumero::perda },
            { QStringLiteral("Rows skipped"), 1, CorNumero::alerta },
            { QStringLiteral("Without an average price"), 2, CorNumero::alerta } }));
}

TEST(EstadoImportacaoTest, TheEffectiveQuantityAndThePlanKey)
{
    EstadoImportacao e;
    // Without a file there is nothing to plan, so the key is empty.
    EXPECT_EQ(e.chavePrevia(), QString());
    EXPECT_EQ(e.problema(), QStringLiteral("Choose a file to import."));
    e.arquivo = QStringLiteral("/x/extrato.xlsx");
    e.previa = PreviaImportacao { { Linha { QStringLiteral("PETR4"), {}, {}, 1, 1 } }, {} };
    EXPECT_EQ(e.problema(), std::nullopt);
    // Setting quantities takes effect only when merging and when the service can plan; otherwise
    // the import adds. In the first case the user's choice is to set, yet the effective quantity
    // is to add, because no service plan is available.
    const struct {
        ModoImportacao modo;
        QuantidadeImportacao quantidade;
        bool servidor;
        QuantidadeImportacao efetiva;
    } casos[] = {
        { ModoImportacao::merge, QuantidadeImportacao::definir, false, QuantidadeImportacao::somar },
        { ModoImportacao::merge, QuantidadeImportacao::definir, true, QuantidadeImportacao::definir },
        { ModoImportacao::replace, QuantidadeImportacao::definir, true, QuantidadeImportacao::somar },
        { ModoImportacao::merge, QuantidadeImportacao::somar, true, QuantidadeImportacao::somar },
    };
    for (const auto& c : casos) {
        e.modo = c.modo;
        e.quantidade = c.quantidade;
        e.servidorTemPrevia = c.servidor;
        EXPECT_EQ(e.quantidadeEfetiva(), c.efetiva);
        // The key holds the effective quantity rather than the chosen one, so a choice without
        // effect leaves the key as it was.
        EXPECT_EQ(e.chavePrevia(), QStringLiteral("/x/extrato.xlsx|") + c.modo.rawValue() + u'|' + c.efetiva.rawValue());
    }
    // A file error counts as having no usable file, even though the path and preview are still
    // filled in.
    e.erroArquivo = QStringLiteral("x");
    EXPECT_EQ(e.problema(), QStringLiteral("Choose a file to import."));
    e.erroArquivo.reset();
    e.lendo = true;
    // A file being read blocks the import too, although the state still has a path and a preview.
    EXPECT_TRUE(e.problema());
}

TEST(AlvoSoltarExtratoTest, OneLocalStatementFileIsTaken)
{
    const auto de = [](QList<QUrl> urls) {
        QMimeData m;
        m.setUrls(urls);
        return AlvoSoltarExtrato::arquivo(m);
    };
    // The extension is compared without regard to case, and the path comes back as it was given.
    EXPECT_EQ(de({ QUrl::fromLocalFile(QStringLiteral("/t/Extrato.XLSX")) }), QStringLiteral("/t/Extrato.XLSX"));
    EXPECT_EQ(de({ QUrl::fromLocalFile(QStringLiteral("/t/a.csv")) }), QStringLiteral("/t/a.csv"));
    EXPECT_EQ(de({ QUrl::fromLocalFile(QStringLiteral("/t/a.xls")) }), std::nullopt);
    EXPECT_EQ(de({ QUrl(QStringLiteral("https://exemplo.com/a.csv")) }), std::nullopt);
    // Two files are refused together rather than the first being taken, as the sheet imports one
    // statement at a time.
    EXPECT_EQ(de({ QUrl::fromLocalFile(QStringLiteral("/t/a.csv")), QUrl::fromLocalFile(QStringLiteral("/t/b.csv")) }),
        std::nullopt);
    EXPECT_EQ(de({}), std::nullopt);
}

class FolhaImportarTest : public FixturaFolhas {
protected:
    // The check sits here because a fatal assertion can't be used in a constructor, and a failure
    // here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    ~FolhaImportarTest() override { Privacidade::definir(false); }

    QString arquivo(const char* nome, const QByteArray& dados)
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        // Truncating lets a test save other content under the same name. The file is closed when
        // the helper returns, before a reader opens the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        return caminho;
    }

    FolhaImportar* abrirCom(const QString& caminho)
    {
        auto* f = abrir<FolhaImportar>(Folha::importar(QUrl::fromLocalFile(caminho)));
        // The reading ends on another thread and its result arrives through the event loop, so
        // nothing about the file can be checked before this wait.
        ESPERAR_QUE(!f->estado().lendo);
        passarEventos();
        return f;
    }

    static QWidget* parte(QWidget* f, const char* nome) { return f->findChild<QWidget*>(QString::fromLatin1(nome)); }

    QTemporaryDir pasta;
};

// The whole flow over a real statement: read, previewed with the local plan,
// planned by the service, sent as read, and its counts.
TEST_F(FolhaImportarTest, AStatementIsPreviewedPlannedAndImported)
{
    const QByteArray extrato = ExtratoExemplo::realista();
    // AAAA3 is in the statement too, so it shows a merge below. Together the two positions also
    // make the portfolio non-empty, which is what brings up the question before replacing.
    conta(PosicaoFolha::carteira({ PosicaoFolha::bolsa("AAAA3", 20, 10, 11), PosicaoFolha::bolsa("PETR4") }));
    auto* f = abrirCom(arquivo("posicao-b3.xlsx", extrato));
    ASSERT_TRUE(f);
    // The reference follows the sheet's live state, so the checks further down see each change
    // without fetching it again.
    const EstadoImportacao& e = f->estado();
    ASSERT_TRUE(e.previa);
    EXPECT_EQ(e.previa->linhas.size(), 99);
    EXPECT_EQ(e.tipo, TipoArquivoImportacao::xlsxB3);
    EXPECT_EQ(e.tamanho, extrato.size());
    EXPECT_EQ(qobject_cast<QLabel*>(parte(f, "tituloPrevia"))->text(), QStringLiteral("99 assets in the file"));
    EXPECT_TRUE(qobject_cast<QLabel*>(parte(f, "detalheArquivo"))->text().startsWith(QStringLiteral("B3 Excel statement · ")));
    EXPECT_TRUE(confirmavel(f));
    // With 99 rows the list has reached its height limit.
    EXPECT_EQ(f->findChild<ListaPreviaImportacao*>()->height(), 232);

    // The plan request carries the bytes that were read; the local plan shows
    // meanwhile, and the quantity choice waits for a service that plans.
    ASSERT_EQ(api->planos.size(), 1);
    EXPECT_EQ(api->planos.first().extrato.dados, extrato);
    EXPECT_EQ(api->planos.first().modo, ModoImportacao::merge);
    EXPECT_FALSE(e.plano);
    EXPECT_TRUE(parte(f, "quantidade")->isHidden());
    const QList<ListaPreviaImportacao::Linha> linhas = f->findChild<ListaPreviaImportacao*>()->linhasMostradas();
    EXPECT_EQ(linhas.first().ticker, QStringLiteral("AAAA3"));
    // The 20 units already held grow by the 220 in the file, since the import adds by default.
    EXPECT_EQ(linhas.first().etiqueta.texto, QStringLiteral("20 → 240"));

    // The service's answer is built with the local planner and then only marked as coming from the
    // service, so the mark alone accounts for what changes in the sheet.
    PlanoImportacao plano = PlanoImportacao::local(*e.previa, store->carteira().ativos, ModoImportacao::merge,
        QuantidadeImportacao::somar);
    plano.doServidor = true;
    api->planoR.responder(std::optional(plano));
    passarEventos();
    EXPECT_TRUE(e.servidorTemPrevia);
    EXPECT_FALSE(parte(f, "quantidade")->isHidden());

    // Setting quantities asks for a new plan; an answer for a mode the user
    // left is dropped, and the local plan of the new mode shows meanwhile.
    f->definirQuantidade(QuantidadeImportacao::definir);
    // The quantity is part of the plan's key, so changing it sends a second request, which is left
    // unanswered here.
    passarEventos();
    ASSERT_EQ(api->planos.size(), 2);
    EXPECT_EQ(api->planos.last().quantidade, QuantidadeImportacao::definir);
    EXPECT_FALSE(parte(f, "explicaDefinir")->isHidden());
    f->definirModo(ModoImportacao::replace);
    passarEventos();
    ASSERT_EQ(api->planos.size(), 3);
    EXPECT_EQ(api->planos.last().quantidade, QuantidadeImportacao::somar); // replace always adds
    EXPECT_TRUE(parte(f, "quantidade")->isHidden());
    EXPECT_FALSE(parte(f, "avisoSubstituir")->isHidden());
    EXPECT_EQ(moldura(f)->confirmar()->text(), QStringLiteral("Replace and Import…"));
    // The requests still waiting get this answer as well. An empty plan is not an error: the sheet
    // keeps showing its local one.
    api->planoR.sempre(std::optional<PlanoImportacao>()); // every request: no plan
    passarEventos();
    EXPECT_FALSE(e.plano);

    // Replacing a portfolio with positions asks first; its Cancel changes nothing.
    moldura(f)->confirmar()->click();
    // The question is held by the sheet and doesn't block, so the test can go on to read and
    // answer it.
    ASSERT_TRUE(f->confirmacaoSubstituir());
    EXPECT_TRUE(f->confirmacaoSubstituir()->informativeText().startsWith(QStringLiteral("The 2 assets in your portfolio")));
    f->confirmacaoSubstituir()->button(QMessageBox::Cancel)->click();
    passarEventos();
    EXPECT_TRUE(api->importacoes.isEmpty());
    moldura(f)->confirmar()->click();
    ASSERT_TRUE(f->confirmacaoSubstituir());
    f->confirmacaoSubstituir()->findChild<QPushButton*>(QStringLiteral("apagarEImportar"))->click();
    ASSERT_EQ(api->importacoes.size(), 1);
    // The bytes sent equal those first read, whatever happened to the modes and plans in between.
    EXPECT_EQ(api->importacoes.first().extrato.dados, extrato);
    EXPECT_EQ(api->importacoes.first().modo, ModoImportacao::replace);

    // While it is sent: no way out, nothing else sent.
    passarEventos();
    EXPECT_FALSE(moldura(f)->cancelar()->isEnabled());
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(navegacao.folha());
    EXPECT_TRUE(f->isVisible());
    // Calling this directly goes round the disabled button and shows that sending has its own
    // guard against a second request.
    f->enviar();
    EXPECT_EQ(api->importacoes.size(), 1);

    ResultadoImportacao r;
    r.imported = 98;
    r.replaced = 2;
    r.requires_pm_input = 99;
    // The count is taken just before the answer, so the check below sees exactly one reload of the
    // portfolio caused by the import.
    const int cargas = api->carteiraR.chamadas();
    api->importarR.responder(r);
    ESPERAR_QUE(e.resultado);
    passarEventos();
    EXPECT_EQ(api->carteiraR.chamadas(), cargas + 1);
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Import Complete"));
    EXPECT_EQ(moldura(f)->subtitulo()->text(), QStringLiteral("posicao-b3.xlsx"));
    EXPECT_TRUE(moldura(f)->cancelar()->isHidden());
    EXPECT_FALSE(parte(f, "avisoSemPM")->isHidden());
    // The preview and result screens each have a part named "demo", so the search starts from the
    // result screen to get the right one.
    EXPECT_TRUE(parte(parte(f, "telaResultado"), "demo")->isHidden());
    QStringList numeros;
    for (QLabel* l : parte(f, "contagens")->findChildren<QLabel*>(QStringLiteral("numero")))
        numeros.append(l->text());
    // In order these are new, added, deleted, skipped and without an average price. The rows for
    // set and already matching quantities don't appear, as this result leaves their counts alone.
    EXPECT_EQ(numeros, (QStringList { QStringLiteral("98"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
                           QStringLiteral("99") }));
    // No Cancel on the result screen, so Escape does nothing; Done closes.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(navegacao.folha());
    moldura(f)->confirmar()->click();
    EXPECT_EQ(navegacao.folha(), std::nullopt);
}

TEST_F(FolhaImportarTest, ARefusedImportShowsTheServersRowsAndKeepsTheFile)
{
    conta();
    auto* f = abrirCom(arquivo("carteira.csv", "ticker;qtd;pm\nPETR4;10;20\nVALE3;5;60\n"));
    ASSERT_TRUE(confirmavel(f));
    // An empty portfolio is replaced without asking.
    f->definirModo(ModoImportacao::replace);
    // The request is sent by this click alone, with no question to answer in between.
    moldura(f)->confirmar()->click();
    ASSERT_EQ(api->importacoes.size(), 1);
    api->importarR.falhar(ErroImportacao::semAtivos(
        { { QStringLiteral("PETR4"), QStringLiteral("Ticker desconhecido") }, { QStringLiteral("-"), QStringLiteral("Linha vazia") } }));
    ESPERAR_QUE(!f->estado().enviando);
    passarEventos();
    EXPECT_EQ(mensagem(f), QStringLiteral("No valid asset in the file."));
    EXPECT_TRUE(moldura(f)->mostraErro());
    auto* recusadas = f->findChild<GrupoRecolhivel*>(QStringLiteral("recusadas"));
    EXPECT_FALSE(recusadas->isHidden());
    EXPECT_EQ(recusadas->titulo(), QStringLiteral("Rows the server refused"));
    recusadas->abrir(true);
    // The dash row again gives only its reason, here with the server's own words.
    EXPECT_EQ(recusadas->texto(), QStringLiteral("PETR4 — Ticker desconhecido\nLinha vazia"));
    EXPECT_FALSE(f->estado().resultado);
    // The refusal leaves the preview in place, so the same file can be sent again.
    EXPECT_TRUE(confirmavel(f));

    // Another file starts over and clears the failed send.
    escolha->pedidos = 0;
    f->findChild<QPushButton*>(QStringLiteral("escolherOutro"))->click();
    ASSERT_EQ(escolha->pedidos, 1);
    escolha->responder(arquivo("outro.csv", "ticker;qtd\nITUB4;3\n"));
    ESPERAR_QUE(!f->estado().lendo);
    EXPECT_FALSE(f->estado().erro);
    EXPECT_TRUE(f->estado().recusadas.isEmpty());
    // Only what belongs to the file is reset; the chosen mode is the user's and stays.
    EXPECT_EQ(f->estado().modo, ModoImportacao::replace);
}

// The mend: what is imported is what was previewed, never the file read again.
TEST_F(FolhaImportarTest, AFileSavedAgainAfterItsPreviewIsNotImported)
{
    conta();
    const QString caminho = arquivo("carteira.csv", "ticker;qtd;pm\nPETR4;10;20\n");
    auto* f = abrirCom(caminho);
    ASSERT_TRUE(confirmavel(f));
    // The same path gets other content after the preview, with one row the user never saw.
    // Confirming has to notice the difference and send nothing.
    arquivo("carteira.csv", "ticker;qtd;pm\nVALE3;99999;1\nPETR4;10;20\n");
    moldura(f)->confirmar()->click();
    passarEventos();
    EXPECT_TRUE(api->importacoes.isEmpty());
    EXPECT_EQ(mensagem(f), ArquivoImportacao::textoMudouDepois());

    // Choosing it again shows and sends what it holds now.
    f->carregar(caminho);
    ESPERAR_QUE(!f->estado().lendo);
    // The new reading has both rows, so preview and file agree again and the next confirmation
    // goes through.
    EXPECT_EQ(f->estado().previa->linhas.size(), 2);
    moldura(f)->confirmar()->click();
    ASSERT_EQ(api->importacoes.size(), 1);
    EXPECT_EQ(api->importacoes.first().extrato.dados, QByteArray("ticker;qtd;pm\nVALE3;99999;1\nPETR4;10;20\n"));
}

// Reading runs on a worker: the window keeps answering, and a file chosen
// later wins over one still being read.
TEST_F(FolhaImportarTest, FilesAreReadOffTheUIThreadAndTheNewestWins)
{
    conta();
    // Both semaphores start at zero, so each reading stops at its own one until the test releases
    // it. This fixes the order in which the readings end.
    QSemaphore a;
    QSemaphore b;
    // It is written on a worker and read on this thread, hence atomic. A single reading on the
    // interface's thread turns it false for good.
    std::atomic<bool> foraDaInterface { true };
    QThread* interface = QThread::currentThread();
    // The reader captures locals by reference, so no reading may outlive this test; both
    // semaphores are released and the pool is waited for before it ends.
    const LeituraExtrato::Leitor leitor = [&](const QString& caminho) {
        if (QThread::currentThread() == interface)
            foraDaInterface = false;
        (caminho.endsWith(QStringLiteral("a.csv")) ? a : b).acquire();
        return LeituraArquivo::ler(caminho);
    };
    navegacao.definirFolha(Folha::importar());
    // The sheet is built directly to hand it this reader, which abrir() has no way to pass. Adding
    // it to the list lets the fixture delete it.
    auto* f = new FolhaImportar(fabrica->contexto(), Folha::importar(), std::nullopt, nullptr, leitor);
    abertas.append(f);
    f->show();
    f->carregar(arquivo("a.csv", "ticker;qtd\nPETR4;1\n"));
    passarEventos();
    EXPECT_TRUE(f->estado().lendo);
    EXPECT_EQ(qobject_cast<QLabel*>(parte(f, "detalheArquivo"))->text(), QStringLiteral("Reading…"));
    EXPECT_FALSE(confirmavel(f));
    // The event loop runs while the file is read.
    bool tique = false;
    QTimer::singleShot(0, [&] { tique = true; });
    ESPERAR_QUE(tique);

    f->carregar(arquivo("b.csv", "ticker;qtd\nVALE3;1\nITUB4;2\n"));
    // The second file finishes while the first is still held, which needs the two readings to run
    // side by side.
    b.release();
    ESPERAR_QUE(!f->estado().lendo);
    EXPECT_EQ(f->estado().previa->linhas.size(), 2);
    a.release();
    // Waiting for the pool and then running events gives the older result every chance to arrive,
    // so the checks after it prove that it was dropped and not merely late.
    QThreadPool::globalInstance()->waitForDone();
    passarEventos();
    EXPECT_EQ(f->estado().previa->linhas.size(), 2);
    EXPECT_TRUE(f->estado().arquivo->endsWith(QStringLiteral("b.csv")));
    EXPECT_TRUE(foraDaInterface);
}

TEST_F(FolhaImportarTest, FilesThatCannotBeImportedSayWhy)
{
    conta();
    // Neither row can be used: "X1" is not a valid ticker and the second row has none.
    auto* f = abrirCom(arquivo("ruins.csv", "ticker;qtd\nX1;1\n;2\n"));
    EXPECT_EQ(f->estado().erroArquivo, QStringLiteral("No valid asset in the file."));
    EXPECT_FALSE(confirmavel(f));
    EXPECT_EQ(mensagem(f), QStringLiteral(" ")); // the problem only disables Import
    EXPECT_FALSE(f->estado().recusadas.isEmpty());
    // Refused by the reader, not the server: the file's skipped rows.
    EXPECT_EQ(f->findChild<GrupoRecolhivel*>(QStringLiteral("recusadas"))->titulo(),
        TextosImportacao::tituloIgnoradas(f->estado().recusadas.size()));
    EXPECT_TRUE(api->planos.isEmpty());

    const QString fifo = pasta.filePath(QStringLiteral("extrato.csv"));
    // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here.
    // The wait below ends only if the reader turns the pipe down without waiting for data.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    f->carregar(fifo);
    ESPERAR_QUE(!f->estado().lendo);
    EXPECT_EQ(f->estado().erroArquivo, ErroImportacao(ErroImportacao::formatoDesconhecido).errorDescription());

    // This is one byte more than 5 MiB (5 × 1024 × 1024 = 5,242,880), so it is the smallest size
    // over that limit.
    f->carregar(arquivo("grande.csv", QByteArray(5'242'881, 'a')));
    ESPERAR_QUE(!f->estado().lendo);
    EXPECT_EQ(f->estado().erroArquivo, ErroImportacao(ErroImportacao::grandeDemais).errorDescription());
    f->carregar(arquivo("antigo.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(100, 0)));
    ESPERAR_QUE(!f->estado().lendo);
    EXPECT_EQ(f->estado().erroArquivo, ErroImportacao(ErroImportacao::xlsAntigo).errorDescription());
    EXPECT_FALSE(parte(f, "erroArquivo")->isHidden());

    // Hostile files of the readers' tests (their outcome each is theirs to
    // check) end in a preview or a refusal, read on the worker like any other.
    for (const ExtratoHostil::Arquivo& h : ExtratoHostil::todos()) {
        if (h.nome != u"muitas-ignoradas.csv" && h.nome != u"aninhamento-profundo.xlsx" && h.nome != u"muitas-abas.xlsx")
            continue;
        // Each one is saved under the same name without an extension, so the name says nothing
        // about its type.
        f->carregar(arquivo("hostil", h.gerar(1)));
        ESPERAR_QUE(!f->estado().lendo);
        EXPECT_TRUE(f->estado().erroArquivo || f->estado().previa) << h.nome.toStdString();
    }
}

TEST_F(FolhaImportarTest, TheDemoSimulatesAndSignedOutNoPlanIsAsked)
{
    demonstracao();
    const QString caminho = arquivo("posicao.xlsx", ExtratoExemplo::realista());
    auto* f = abrirCom(caminho);
    EXPECT_FALSE(parte(f, "demo")->isHidden());
    // The demo's plan counts as a service's: the quantity choice is offered.
    ESPERAR_QUE(f->estado().plano);
    EXPECT_TRUE(f->estado().servidorTemPrevia);
    // Nothing asks for confirmation here, because the mode is still the default one and doesn't
    // replace the portfolio.
    moldura(f)->confirmar()->click();
    ESPERAR_QUE(f->estado().resultado);
    passarEventos();
    EXPECT_TRUE(f->estado().resultado->simulado);
    EXPECT_EQ(moldura(f)->titulo()->text(), QStringLiteral("Import Simulated"));
    EXPECT_FALSE(parte(f->findChild<QWidget*>(QStringLiteral("telaResultado")), "demo")->isHidden());

    // Signed out: the local plan alone.
    criarFabricaVazia();
    // The factory and sheets were dropped just before, so the old store can be replaced. This one
    // is never loaded, and the preview must work without that.
    store = std::make_unique<CarteiraStore>(
        api, CarteiraStore::Modo::semConta, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    criarFabrica();
    auto* g = abrirCom(caminho);
    EXPECT_TRUE(g->estado().previa);
    // The scripted service is there and would record a request, so the empty list shows that the
    // sheet didn't ask.
    EXPECT_TRUE(api->planos.isEmpty());
    EXPECT_FALSE(g->estado().plano);
}

TEST_F(FolhaImportarTest, AStatementDroppedOnTheSheetIsRead)
{
    conta();
    auto* f = abrir<FolhaImportar>(Folha::importar());
    EXPECT_FALSE(parte(f, "instrucoes")->isHidden());
    EXPECT_FALSE(confirmavel(f));
    QMimeData dados;
    dados.setUrls({ QUrl::fromLocalFile(arquivo("solto.csv", "ticker;qtd\nPETR4;1\n")) });
    // The drag has to be accepted before the drop, as in a real one. Both events only point to the
    // data, which must outlive them.
    QDragEnterEvent entrar(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &entrar);
    EXPECT_TRUE(entrar.isAccepted());
    // The drop takes the same path as a chosen file: it is read on the worker, so the preview has
    // to be waited for.
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &soltar);
    ESPERAR_QUE(f->estado().previa);
    EXPECT_TRUE(parte(f, "instrucoes")->isHidden());
    EXPECT_TRUE(confirmavel(f));
}

} // namespace
