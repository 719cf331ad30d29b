/*
 * Exercises the portfolio store from construction to sign-out: what it shows from the snapshot on
 * disk, how a load publishes its sections, and what happens when requests fail, overlap or arrive
 * late. Most tests build a store through the fixture, call carregar(), answer the waiting requests
 * of a scripted service by hand, then wait for the returned task and check state, signal counts
 * and the cache file. The session and the snapshot have to be saved before the store is made,
 * since construction reads them. The last tests replace the fixture's construction with
 * CarteiraStore::inicial(), which waits for a keychain under a deadline.
 */
#include "FixturaStore.h"

#include "Store/LeituraAdiantada.h"

#include <QFileInfo>

namespace {

using Modo = CarteiraStore::Modo;
// The transport the program's module carries, linked here.
const CarteiraStore::FabricaHTTP transporteQt = [] { return std::make_unique<ClienteHTTPQt>(); };
using Amostras::carteira;
using Amostras::metas;
using Amostras::noticias;
using Amostras::proventos;

// Gives these tests a suite name of their own and takes the scripted services, cache, clock,
// settings and signal counts from the fixture unchanged.
class CarteiraStoreCarga : public FixturaStore { };

// The texts name the mode in the owner key of per-account data.
TEST(CarteiraStoreModo, TextsOfTheModes)
{
    QStringList textos;
    for (Modo m : Modo::todos())
        textos.append(m.rawValue());
    EXPECT_EQ(textos,
        (QStringList {
            QStringLiteral("conta"), QStringLiteral("semConta"), QStringLiteral("demonstracao") }));
    EXPECT_EQ(Modo::deRawValue(u"semConta"), Modo(Modo::semConta));
    // The lookup is case-sensitive: "conta" is a mode, "Conta" gives no value.
    EXPECT_FALSE(Modo::deRawValue(u"Conta"));
}

// Construction

TEST_F(CarteiraStoreCarga, SignedInWithThisAccountsSnapshotItShowsAtOnce)
{
    // Both must be on disk before criar(). The snapshot made without an argument has this
    // session's owner, so the store accepts it.
    guardarSessao(sessao());
    cache.gravar(instantaneo());
    auto& s = criar(Modo::conta);

    EXPECT_EQ(s.modo(), Modo::conta);
    EXPECT_EQ(s.email(), QStringLiteral("ana@example.com"));
    EXPECT_TRUE(s.temDados());
    EXPECT_TRUE(s.temProventos());
    EXPECT_TRUE(s.temNoticias());
    EXPECT_EQ(s.carteira(), carteira({ "ITSA4" }));
    EXPECT_EQ(s.proventos(), proventos({ "ITSA4" }));
    EXPECT_EQ(s.noticias(), noticias({ "Itaúsa reports" }));
    // This is the time stored in the snapshot, not the clock's: data from disk must not look
    // freshly loaded.
    EXPECT_EQ(s.atualizadoEm(), QDateTime(QDate(2026, 3, 2), QTime(18, 30), Qt::UTC));
    EXPECT_EQ(s.metas(), metas(100000));
    EXPECT_FALSE(s.carregando());
    EXPECT_FALSE(s.erro());
    EXPECT_EQ(api->carteiraR.chamadas(), 0); // construction starts no load
}

TEST_F(CarteiraStoreCarga, ASnapshotItCannotTrustIsNotShown)
{
    guardarSessao(sessao());
    // Each case prepares the cache file in its own way; the session stays the same throughout, so
    // only the file can make the difference.
    const std::pair<const char*, std::function<void()>> casos[] = {
        { "no file", [] {} },
        { "not JSON",
            [this] {
                // A valid snapshot is written first so that the file exists where the cache
                // expects it; its content is then replaced by broken text.
                cache.gravar(instantaneo());
                QFile f(cache.arquivo());
                // A failing ASSERT returns from this lambda only: the failure is recorded, but the
                // loop below still goes on to build the store.
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("{not json");
            } },
        // A delete that failed at the previous account's sign-out.
        { "another account's", [this] { cache.gravar(instantaneo("id:u2")); } },
        { "no owner", [this] { cache.gravar(instantaneo("")); } },
    };
    for (const auto& [nome, preparar] : casos) {
        SCOPED_TRACE(nome);
        // Clears what the case before left, so that "no file" really has none and no case depends
        // on its place in the table.
        cache.apagar();
        preparar();
        auto& s = criar(Modo::conta);
        // Refusing the snapshot does not cost the sign-in: mode and e-mail come from the session,
        // and only the portfolio data stay empty.
        EXPECT_EQ(s.modo(), Modo::conta);
        EXPECT_EQ(s.email(), QStringLiteral("ana@example.com"));
        EXPECT_FALSE(s.temDados());
        EXPECT_TRUE(s.carteira().ativos.isEmpty());
        EXPECT_FALSE(s.atualizadoEm());
        EXPECT_FALSE(s.metas());
    }
}

// At start the file is read on another thread: the portfolio is there at
// once, the dividends and news once the program asks for them (after its
// first frame), each announced once; from the binary first part or, as an
// earlier version left it, the JSON alone.
TEST_F(CarteiraStoreCarga, AtStartThePortfolioShowsAtOnceAndTheDividendsAndNewsFollow)
{
    guardarSessao(sessao());
    for (const bool comCabeca : { true, false }) {
        SCOPED_TRACE(comCabeca ? "with the binary first part" : "the JSON file alone");
        store.reset();
        Contagem contagem;
        cache.gravar(instantaneo());
        if (!comCabeca) {
            ASSERT_TRUE(QFile::remove(cache.arquivoCabeca()));
        }
        // Checks the setup itself: without this, a cache that stopped writing the first part would
        // make both rounds test the JSON road.
        ASSERT_EQ(cache.lerCabeca().has_value(), comCabeca);
        LeituraAdiantada leitura(cache);
        // Built by hand and not with criar(), because the store has to be given the early read.
        store = std::make_unique<CarteiraStore>(api, Modo::conta, conta.get(), cache, &leitura, padroes,
            relogio.relogio(), fabrica);
        CarteiraStore& s = *store;
        // Connected after construction, so the counts below cover only what is announced later.
        // That is why carteiraMudou is expected to be 0 although the portfolio is already there.
        contagem.ligar(s);

        EXPECT_TRUE(s.temDados());
        EXPECT_EQ(s.carteira(), carteira({ "ITSA4" }));
        EXPECT_EQ(s.atualizadoEm(), QDateTime(QDate(2026, 3, 2), QTime(18, 30), Qt::UTC));
        EXPECT_EQ(s.metas(), metas(100000));
        // No events have run since construction, so a rest that showed here would have been
        // delivered inside the constructor.
        EXPECT_FALSE(s.temProventos()); // only from the event loop
        // Not decoded until asked for: the thread waits.
        EXPECT_FALSE(esperarAte([&] { return s.temProventos() || s.temNoticias(); }, 300));

        s.completarInstantaneo();
        // The second request must be harmless: the counts below still expect one announcement of
        // each section.
        s.completarInstantaneo();
        ASSERT_TRUE(esperarAte([&] { return s.temProventos() && s.temNoticias(); }));
        EXPECT_EQ(s.proventos(), proventos({ "ITSA4" }));
        EXPECT_EQ(s.noticias(), noticias({ "Itaúsa reports" }));
        EXPECT_EQ(contagem["proventosMudou"], 1);
        EXPECT_EQ(contagem["temProventosMudou"], 1);
        EXPECT_EQ(contagem["temNoticiasMudou"], 1);
        EXPECT_EQ(contagem["carteiraMudou"], 0);
        // Completing the snapshot is disk work only; it must not start a load.
        EXPECT_EQ(api->carteiraR.chamadas(), 0);
        // The store is a member of the fixture, while the early read and the counter end with this
        // round. Dropping the store here keeps it from outliving the objects it was connected to.
        store.reset();
    }
}

// A start that ends before its first frame (a quit, a sign-out) does not
// wait for a rest nobody asked for.
TEST_F(CarteiraStoreCarga, AtStartTheReadEndsWithoutTheRestNobodyAskedFor)
{
    guardarSessao(sessao());
    cache.gravar(instantaneo());
    {
        // Declared before the store, so it is destroyed after it. completarInstantaneo() is never
        // called and nothing is checked at the end: a read that waited for that call would hang
        // the test at the closing brace.
        LeituraAdiantada leitura(cache);
        CarteiraStore s(api, Modo::conta, conta.get(), cache, &leitura, padroes, relogio.relogio(), fabrica);
        EXPECT_TRUE(s.temDados());
    }
    {
        // Not even taken.
        LeituraAdiantada leitura(cache);
    }
}

// Another account's file, or one that does not read, shows nothing.
TEST_F(CarteiraStoreCarga, AtStartASnapshotItCannotTrustIsNotShownEither)
{
    guardarSessao(sessao());
    // The session's owner key is "id:u1", so "id:u2" belongs to someone else and the empty text to
    // nobody; both are refused.
    for (const char* dono : { "id:u2", "" }) {
        SCOPED_TRACE(dono);
        cache.gravar(instantaneo(dono));
        LeituraAdiantada leitura(cache);
        CarteiraStore s(api, Modo::conta, conta.get(), cache, &leitura, padroes, relogio.relogio(), fabrica);
        EXPECT_FALSE(s.temDados());
        EXPECT_TRUE(s.carteira().ativos.isEmpty());
    }
}

TEST_F(CarteiraStoreCarga, OutsideTheAccountModeTheSnapshotIsNotRead)
{
    // A snapshot that would be accepted in the account mode, so that only the mode can be the
    // reason it is not shown.
    cache.gravar(instantaneo());
    for (Modo modo : { Modo::semConta, Modo::demonstracao }) {
        SCOPED_TRACE(modo.rawValue().toStdString());
        auto& s = criar(modo);
        EXPECT_EQ(s.modo(), modo);
        EXPECT_FALSE(s.email());
        EXPECT_FALSE(s.temDados());
        // Ignored, but not deleted: starting in another mode leaves the file where it is.
        EXPECT_TRUE(QFileInfo::exists(cache.arquivo()));
    }
}

// The load road

TEST_F(CarteiraStoreCarga, SignedOutALoadOnlyClears)
{
    auto& s = criar(Modo::semConta);
    const auto t = s.carregar();
    EXPECT_TRUE(esperar(t));
    // The signed-out store sits over a demo service, but its load must not ask that service for
    // anything.
    EXPECT_EQ(demos.first()->carteiraR.chamadas(), 0);
    EXPECT_FALSE(s.carregando());
    // Zero, not two: the busy flag is never raised, so a page bound to it does not flicker.
    EXPECT_EQ(sinais["carregandoMudou"], 0);
}

TEST_F(CarteiraStoreCarga, ALoadPublishesEverySectionWritesTheSnapshotAndLoadsTheExtras)
{
    guardarSessao(sessao());
    // Gives the extras standing answers, while the four sections stay unanswered, as the
    // esperando() checks below show. The alerts and the profile then get answers of their own.
    api->respostasPadrao();
    // One alert marked false, which is the one avisosNaoVistos() counts further down.
    AvisosResposta avisos { { Amostras::aviso("a1", false) }, std::nullopt };
    api->avisosR.sempre(std::optional<AvisosResposta>(avisos));
    api->perfilR.sempre(Amostras::perfil(QStringLiteral("Ana"), QStringLiteral("ana@example.com")));
    auto& s = criar(Modo::conta);

    // All four requests are out by the time carregar() returns: the checks below run without the
    // event loop turning in between.
    const auto t = s.carregar();
    EXPECT_TRUE(s.carregando());
    EXPECT_EQ(api->carteiraR.esperando(), 1);
    EXPECT_EQ(api->proventosR.esperando(), 1);
    EXPECT_EQ(api->noticiasR.esperando(), 1);
    EXPECT_EQ(api->metasR.esperando(), 1);

    // The clock moves while the requests wait. The update time checked below therefore has to be
    // that of the answers, not that of the start of the load.
    relogio.avancar(90);
    responderCarga(*api, carteira({ "PETR4" }), proventos({ "PETR4" }), noticias({ "Oil" }), metas(250000));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.carteira(), carteira({ "PETR4" }));
    EXPECT_EQ(s.proventos(), proventos({ "PETR4" }));
    EXPECT_EQ(s.noticias(), noticias({ "Oil" }));
    EXPECT_EQ(s.metas(), metas(250000));
    EXPECT_EQ(s.atualizadoEm(), relogio.agora());
    EXPECT_TRUE(s.temDados() && s.temProventos() && s.temNoticias());
    EXPECT_FALSE(s.carregando());
    // One change up when the load starts and one down when it ends.
    EXPECT_EQ(sinais["carregandoMudou"], 2);

    // Read back from disk, so this checks what the next start would find and not what the store
    // holds in memory.
    const auto gravado = cache.ler();
    ASSERT_TRUE(gravado);
    EXPECT_EQ(gravado->carteira, carteira({ "PETR4" }));
    EXPECT_EQ(gravado->metas, metas(250000));
    EXPECT_EQ(gravado->salvoEm, relogio.agora());
    // The owner key comes from the session; it is what a later start compares before it shows the
    // file.
    EXPECT_EQ(gravado->conta, QStringLiteral("id:u1"));

    // The extras follow on their own.
    ASSERT_TRUE(esperarAte([&] { return sinais["avisosChegaram"] == 1; }));
    EXPECT_EQ(s.perfil(), Amostras::perfil(QStringLiteral("Ana"), QStringLiteral("ana@example.com")));
    EXPECT_EQ(api->prefR.chamadas(), 1);
    // A single alerts request, with a limit of 50.
    EXPECT_EQ(api->avisosLimites, QList<qint64> { 50 });
    EXPECT_EQ(s.avisosNaoVistos(), 1);
    EXPECT_TRUE(s.avisosDisponiveis());
    // The profile has both a name and an e-mail, so the user is not asked to complete it.
    EXPECT_EQ(sinais["perfilACompletar"], 0);

    // The same answers again publish nothing.
    sinais.zerar();
    const auto t2 = s.carregar();
    relogio.avancar(60);
    responderCarga(*api, carteira({ "PETR4" }), proventos({ "PETR4" }), noticias({ "Oil" }), metas(250000));
    ASSERT_TRUE(esperar(t2));
    // Lets the extras of this load arrive too; otherwise the zero for perfilMudou could merely
    // mean that the profile had not come yet.
    passarEventos();
    EXPECT_EQ(sinais["carteiraMudou"], 0);
    EXPECT_EQ(sinais["proventosMudou"], 0);
    EXPECT_EQ(sinais["noticiasMudou"], 0);
    EXPECT_EQ(sinais["metasMudou"], 0);
    EXPECT_EQ(sinais["perfilMudou"], 0);
    // The time does change although the data are equal: the clock advanced by 60 and the load
    // succeeded.
    EXPECT_EQ(sinais["atualizadoEmMudou"], 1);

    // One position that differs publishes the portfolio once.
    const auto t3 = s.carregar();
    // Only the portfolio gains an entry, VALE3. The counts were not reset after the equal load, so
    // the 1 below covers both loads: 0 from the second and 1 from this one.
    responderCarga(
        *api, carteira({ "PETR4", "VALE3" }), proventos({ "PETR4" }), noticias({ "Oil" }), metas(250000));
    ASSERT_TRUE(esperar(t3));
    EXPECT_EQ(sinais["carteiraMudou"], 1);
}

TEST_F(CarteiraStoreCarga, OfTwoOverlappingLoadsOnlyTheNewerPublishes)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    auto& s = criar(Modo::conta);

    const auto primeira = s.carregar();
    const auto segunda = s.carregar();
    // Starting the second load does not call off the requests of the first: both are waiting, and
    // the store must tell their answers apart.
    EXPECT_EQ(api->carteiraR.esperando(), 2);

    // The newer answers first; the older's late answers change nothing.
    api->carteiraR.responderNova(carteira({ "NEW3" }));
    // responderNova() answers the request made last, while responderCarga() below reaches the one
    // still waiting from the first load.
    api->proventosR.responderNova(proventos({ "NEW3" }));
    api->noticiasR.responderNova(noticias({ "New" }));
    api->metasR.responderNova(metas(2));
    ASSERT_TRUE(esperar(segunda));
    EXPECT_EQ(s.carteira(), carteira({ "NEW3" }));
    EXPECT_FALSE(s.carregando());
    sinais.zerar();
    responderCarga(*api, carteira({ "OLD3" }), proventos({ "OLD3" }), noticias({ "Old" }), metas(1));
    // The superseded load still finishes its task, so a caller waiting on it is not left hanging.
    ASSERT_TRUE(esperar(primeira));
    EXPECT_EQ(s.carteira(), carteira({ "NEW3" }));
    EXPECT_EQ(s.metas(), metas(2));
    // The file is protected like the screen: a late answer written here would bring the old
    // portfolio back at the next start.
    EXPECT_EQ(cache.ler()->carteira, carteira({ "NEW3" }));
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(sinais["carregandoMudou"] + sinais["carteiraMudou"] + sinais["metasMudou"], 0);

    // The older answering first is dropped too, and leaves the flag to the newer.
    const auto a = s.carregar();
    const auto b = s.carregar();
    // Here the requests are answered in the order they were made, so "A" goes to the older load
    // and "B" to the newer.
    responderCarga(*api, carteira({ "A" }), proventos({}), noticias({}), metas(3));
    ASSERT_TRUE(esperar(a));
    EXPECT_EQ(s.carteira(), carteira({ "NEW3" }));
    // If the older load lowered the flag when it ended, the store would look idle while the newer
    // one is still running.
    EXPECT_TRUE(s.carregando());
    responderCarga(*api, carteira({ "B" }), proventos({}), noticias({}), metas(4));
    ASSERT_TRUE(esperar(b));
    EXPECT_EQ(s.carteira(), carteira({ "B" }));
    EXPECT_EQ(s.metas(), metas(4));
    EXPECT_FALSE(s.carregando());
}

TEST_F(CarteiraStoreCarga, AFailedSectionKeepsItsEarlierDataAndTheSnapshotNeedsBoth)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    auto& s = criar(Modo::conta);

    // First launch: the news fail, so there is nothing to write yet.
    auto t = s.carregar();
    // Portfolio and dividends succeed while news and goals fail, so one load ends with a mixture.
    api->carteiraR.responder(carteira({ "PETR4" }));
    api->proventosR.responder(proventos({ "PETR4" }));
    api->noticiasR.falhar(ApiErro::http(500));
    api->metasR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.erroNoticias(), QStringLiteral("Couldn’t load the news."));
    EXPECT_FALSE(s.temNoticias());
    // erro() speaks for the portfolio alone. A failed section has its own text, and failed goals
    // leave both erro() and metas() empty.
    EXPECT_FALSE(s.erro());
    EXPECT_FALSE(s.metas());
    // A snapshot is written only when dividends and news are both there; with no news ever loaded,
    // no file is made.
    EXPECT_FALSE(cache.ler());
    // Set because there is an error and no news to show in its place. Further down
    // erroSemProventos() stays empty although erroProventos() is set, since earlier dividends are
    // still shown.
    EXPECT_EQ(s.erroSemNoticias(), QStringLiteral("Couldn’t load the news."));

    t = s.carregar();
    responderCarga(*api, carteira({ "PETR4" }), proventos({ "PETR4" }), noticias({ "Oil" }), metas(5));
    ASSERT_TRUE(esperar(t));
    // A success clears the section's earlier error without a call to limparErros().
    EXPECT_FALSE(s.erroNoticias());
    ASSERT_TRUE(cache.ler());

    // Dividends fail now: the earlier ones stay, and the snapshot keeps them.
    t = s.carregar();
    api->carteiraR.responder(carteira({ "PETR4", "VALE3" }));
    api->proventosR.falhar(ApiErro::http(502));
    api->noticiasR.responder(noticias({ "Oil" }));
    api->metasR.responder(metas(5));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.erroProventos(), QStringLiteral("Couldn’t load your dividends."));
    EXPECT_EQ(s.proventos(), proventos({ "PETR4" }));
    EXPECT_TRUE(s.temProventos());
    EXPECT_FALSE(s.erroSemProventos());
    const auto gravado = cache.ler();
    ASSERT_TRUE(gravado);
    // The file mixes ages on purpose: the portfolio of this load, with VALE3, beside the dividends
    // of the load before, which know only PETR4.
    EXPECT_EQ(gravado->carteira, carteira({ "PETR4", "VALE3" }));
    EXPECT_EQ(gravado->proventos, proventos({ "PETR4" }));
}

TEST_F(CarteiraStoreCarga, APortfolioFailureKeepsWhatIsShownAndLoadsNoExtras)
{
    guardarSessao(sessao());
    cache.gravar(instantaneo());
    api->respostasPadrao();
    auto& s = criar(Modo::conta);

    const auto t = s.carregar();
    EXPECT_FALSE(s.erroSemCarteira());
    // A time-out of the transport, not an error status of the server; the user gets the same kind
    // of text for both.
    api->carteiraR.falhar(ErroHTTP { ErroHTTP::Tipo::tempoEsgotado, {} });
    ASSERT_TRUE(esperar(t));
    // Lets the calling-off reach the waiting requests before they are counted.
    passarEventos();
    // The other fetches were called off.
    EXPECT_EQ(api->proventosR.esperando(), 0);
    EXPECT_EQ(api->noticiasR.esperando(), 0);
    EXPECT_EQ(api->metasR.esperando(), 0);
    EXPECT_EQ(s.erro(), QStringLiteral("Couldn’t load your portfolio."));
    EXPECT_EQ(s.carteira(), carteira({ "ITSA4" }));
    // The time stays that of the snapshot, so old data are not shown as new after a failed load.
    EXPECT_EQ(s.atualizadoEm(), instantaneo().salvoEm);
    EXPECT_FALSE(s.carregando());
    EXPECT_FALSE(s.erroSemCarteira()); // data are shown
    // The extras follow only a portfolio that arrived; the profile is not even asked for.
    EXPECT_EQ(api->perfilR.chamadas(), 0);
    // The whole file equals the one written at the top: a failed load neither rewrites nor deletes
    // it.
    EXPECT_EQ(cache.ler(), instantaneo());
}

TEST_F(CarteiraStoreCarga, DismissingTheErrorsClearsAllThreeOnce)
{
    api->respostasPadrao();
    auto& s = criar(Modo::conta);
    auto t = s.carregar();
    // The portfolio has to succeed in this load, because its failure would call off the other
    // sections before they could report errors of their own.
    api->carteiraR.responder(carteira({ "PETR4" }));
    api->proventosR.falhar(ApiErro::http(502));
    api->noticiasR.falhar(ApiErro::http(503));
    api->metasR.responder(metas(5));
    ASSERT_TRUE(esperar(t));
    // The second load fails at the portfolio and leaves the section errors of the first in place.
    // It takes both loads for the three errors to stand together.
    t = s.carregar();
    api->carteiraR.falhar(ApiErro::http(500));
    ASSERT_TRUE(esperar(t));
    ASSERT_TRUE(s.erro() && s.erroProventos() && s.erroNoticias());

    sinais.zerar();
    s.limparErros();
    EXPECT_FALSE(s.erro());
    EXPECT_FALSE(s.erroProventos());
    EXPECT_FALSE(s.erroNoticias());
    EXPECT_EQ(sinais["erroMudou"], 1);
    EXPECT_EQ(sinais["erroProventosMudou"], 1);
    EXPECT_EQ(sinais["erroNoticiasMudou"], 1);
    // With nothing left to clear, a second call sends no signal: erroMudou stays at 1.
    s.limparErros();
    EXPECT_EQ(sinais["erroMudou"], 1);
    // What was loaded stays.
    EXPECT_EQ(s.carteira(), carteira({ "PETR4" }));
    EXPECT_TRUE(s.temDados());
}

TEST_F(CarteiraStoreCarga, WithoutAStoredSessionTheLoadSignsOut)
{
    guardarSessao(sessao());
    cache.gravar(instantaneo());
    auto& s = criar(Modo::conta);

    const auto t = s.carregar();
    // As the account service leaves it when it finds the session refused.
    conta->descartarSessao();
    // The session is dropped first and the request fails after, so the store meets this error when
    // the account is already empty.
    api->carteiraR.falhar(ContaErro::Caso::semSessao);
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(s.email());
    // The store no longer talks to the account's service: signing out puts the demo service made
    // last in its place.
    EXPECT_EQ(&s.service(), demos.last().get());
    EXPECT_FALSE(temSessao());
    // Left on disk, the file would keep the old account's portfolio after sign-out.
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo()));
    EXPECT_FALSE(s.temDados());
    EXPECT_TRUE(s.carteira().ativos.isEmpty());
    EXPECT_FALSE(s.metas());
    EXPECT_FALSE(s.carregando());
    // Announced once each, although mode, e-mail, data and service all change together.
    EXPECT_EQ(sinais["desconectado"], 1);
    EXPECT_EQ(sinais["sessaoMudou"], 1);
}

// A load, its extras and its alerts still on their way at sign-out publish
// nothing of the old account afterwards.
TEST_F(CarteiraStoreCarga, NothingOfTheOldAccountArrivesAfterSignOut)
{
    guardarSessao(sessao());
    auto& s = criar(Modo::conta);

    // Extras of one load on their way.
    auto t = s.carregar();
    responderCarga(*api, carteira({ "PETR4" }), proventos({}), noticias({}), metas(5));
    ASSERT_TRUE(esperar(t));
    // No standing answers were set in this test, so the profile request of the finished load stays
    // open until the test answers it.
    ASSERT_TRUE(esperarAte([&] { return api->perfilR.esperando() == 1; }));
    // And a whole load on its way.
    const auto emCurso = s.carregar();
    EXPECT_TRUE(s.carregando());

    // The sign-out calls the server, so it needs an answer there to finish.
    servidor.responder("POST", QStringLiteral("/auth/v1/logout"), RespostaTeste::json(204, {}));
    const auto saida = s.sair();
    ASSERT_TRUE(esperar(saida));
    EXPECT_EQ(s.modo(), Modo::semConta);
    EXPECT_FALSE(s.carregando());
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo()));
    EXPECT_FALSE(temSessao());
    sinais.zerar();

    // From here on the test answers requests made before the sign-out: first the extras of the
    // finished load, then all four sections of the one under way.
    api->perfilR.responder(Amostras::perfil(QStringLiteral("Ana"), std::nullopt));
    api->naoLidasR.responder(QList { Amostras::notificacao("n1") });
    responderCarga(*api, carteira({ "VALE3" }), proventos({ "VALE3" }), noticias({ "Ore" }), metas(9));
    // The interrupted load must still end its task; only then do the checks below show that it
    // published nothing.
    ASSERT_TRUE(esperar(emCurso));
    passarEventos();
    EXPECT_TRUE(s.carteira().ativos.isEmpty());
    EXPECT_FALSE(s.perfil());
    EXPECT_TRUE(s.naoLidas().isEmpty());
    EXPECT_FALSE(s.metas());
    EXPECT_FALSE(s.carregando());
    // The file was deleted at sign-out, and a late load must not write it again.
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo()));
    EXPECT_EQ(sinais["carteiraMudou"] + sinais["perfilMudou"] + sinais["carregandoMudou"], 0);
    // The preferences were not asked for before the sign-out, and the late profile answer does not
    // lead to it either.
    EXPECT_EQ(api->prefR.chamadas(), 0);
    EXPECT_EQ(sinais["perfilACompletar"], 0);
}

TEST_F(CarteiraStoreCarga, TheDemoKeepsGoalsChangedHereAcrossLoads)
{
    auto& s = criar(Modo::demonstracao);
    // The demo mode asks the service its factory made, so the answers are given to that one and
    // not to api.
    auto& demo = *demos.first();

    auto t = s.carregar();
    responderCarga(demo, carteira({ "DEMO3" }), proventos({}), noticias({}), metas(300000));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.metas(), metas(300000));
    EXPECT_FALSE(QFileInfo::exists(cache.arquivo())); // the demo writes no snapshot

    // Finishes without any answer from the test: in the demo, a changed goal does not wait for a
    // service.
    ASSERT_TRUE(esperar(s.salvarMetaPatrimonio(450000)));
    t = s.carregar();
    // The demo service answers with 300000 again, as it knows nothing of the change; the store has
    // to keep its own 450000.
    responderCarga(demo, carteira({ "DEMO3" }), proventos({}), noticias({}), metas(300000));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.metas()->patrimonio, 450000);
}

// The net-worth goal an older version kept on this computer moves once to the account.
TEST_F(CarteiraStoreCarga, TheLocalGoalMovesToTheAccountOnce)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    auto& s = criar(Modo::conta);
    // Set after the store is made and before the load, so it is the load that looks for the key.
    padroes.definirNumero(CarteiraStore::chaveMetaLocal(), 80000);

    // The save fails: the key stays and the goals as loaded are shown.
    auto t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(std::nullopt));
    // The save goes out as soon as the loaded goals show that the account has no net-worth goal.
    ASSERT_EQ(api->metasSalvas.size(), 1);
    // Only the net worth is sent. The allocation is left out and the income is marked as kept, so
    // the move cannot overwrite the account's other goals.
    EXPECT_EQ(api->metasSalvas[0].patrimonio, MudancaPatrimonio::definir(80000));
    EXPECT_FALSE(api->metasSalvas[0].alocacao);
    EXPECT_EQ(api->metasSalvas[0].renda, MudancaPatrimonio::manter());
    // All four sections have answered, but the load stays open until the save ends, so that it can
    // publish the goals that result.
    EXPECT_TRUE(s.carregando());
    api->salvarMetasR.falhar(ApiErro::http(500));
    // The failed save does not fail the load; it only puts the move off until the next one.
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.metas(), metas(std::nullopt));
    EXPECT_EQ(padroes.numero(CarteiraStore::chaveMetaLocal()), 80000);

    // The next load tries again and succeeds.
    t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(std::nullopt));
    api->salvarMetasR.responder(metas(80000));
    ASSERT_TRUE(esperar(t));
    EXPECT_EQ(s.metas(), metas(80000));
    // The key goes only after a successful save: removed any earlier, the goal would be lost when
    // the save fails.
    EXPECT_FALSE(padroes.contem(CarteiraStore::chaveMetaLocal()));
    EXPECT_EQ(cache.ler()->metas, metas(80000));

    // The server already has a goal: the key goes without a save.
    padroes.definirNumero(CarteiraStore::chaveMetaLocal(), 1000);
    // The key holds 1000 and the account 80000: the account's goal wins and the local one is
    // dropped.
    t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(80000));
    ASSERT_TRUE(esperar(t));
    EXPECT_FALSE(padroes.contem(CarteiraStore::chaveMetaLocal()));
    // Still the two saves from before, one failed and one successful.
    EXPECT_EQ(api->metasSalvas.size(), 2);

    // Zero is no goal: nothing is saved and the key stays.
    padroes.definirNumero(CarteiraStore::chaveMetaLocal(), 0);
    t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(std::nullopt));
    ASSERT_TRUE(esperar(t));
    EXPECT_TRUE(padroes.contem(CarteiraStore::chaveMetaLocal()));
    EXPECT_EQ(api->metasSalvas.size(), 2);
}

TEST_F(CarteiraStoreCarga, AMigrationThatOutlivesItsLoadPublishesNothing)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    auto& s = criar(Modo::conta);
    padroes.definirNumero(CarteiraStore::chaveMetaLocal(), 80000);

    const auto antiga = s.carregar();
    responderCarga(*api, carteira({ "OLD3" }), proventos({}), noticias({}), metas(std::nullopt));
    // The older load is now held open by its save alone, since its four sections have been
    // answered.
    ASSERT_EQ(api->salvarMetasR.esperando(), 1);
    // A newer load starts while the save waits; it does not save twice.
    const auto nova = s.carregar();
    // The allocation marks these goals as the newer load's; the reply to the save does not have
    // it.
    responderCarga(*api, carteira({ "NEW3" }), proventos({}), noticias({}),
        metas(std::nullopt, { { QStringLiteral("FIIs"), 100 } }));
    ASSERT_TRUE(esperar(nova));
    // The newer load also finds the key and no net-worth goal, yet sends no second save because
    // one is still waiting.
    EXPECT_EQ(api->metasSalvas.size(), 1);
    EXPECT_EQ(s.metas(), metas(std::nullopt, { { QStringLiteral("FIIs"), 100 } }));

    api->salvarMetasR.responder(metas(80000));
    ASSERT_TRUE(esperar(antiga));
    // The reply carries 80000 and no allocation. Publishing it would wipe the allocation that the
    // newer load has just shown.
    EXPECT_EQ(s.metas(), metas(std::nullopt, { { QStringLiteral("FIIs"), 100 } }));
    EXPECT_EQ(s.carteira(), carteira({ "NEW3" }));
    EXPECT_FALSE(s.carregando());
    // The server took the goal, so the key is gone.
    EXPECT_FALSE(padroes.contem(CarteiraStore::chaveMetaLocal()));
}

TEST_F(CarteiraStoreCarga, AnIncompleteProfileIsAskedForOncePerSession)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    // A name of blanks alone counts as missing, although the e-mail is filled in.
    api->perfilR.sempre(Amostras::perfil(QStringLiteral("  "), QStringLiteral("ana@example.com")));
    auto& s = criar(Modo::conta);

    for (int i = 0; i < 2; ++i) {
        const auto t = s.carregar();
        responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(1));
        ASSERT_TRUE(esperar(t));
        // Counts one alerts request per round, so each load's extras have run before the next load
        // begins.
        ASSERT_TRUE(esperarAte([&] { return api->avisosR.chamadas() == i + 1; }));
    }
    EXPECT_TRUE(s.perfilIncompleto());
    // Both loads found the same gap, but the user is asked once.
    EXPECT_EQ(sinais["perfilACompletar"], 1);
}

TEST_F(CarteiraStoreCarga, AProfileEditedWhileTheFetchWaitsIsNotOverwritten)
{
    guardarSessao(sessao());
    api->respostasPadrao();
    // Takes back the standing profile answer, so that the fetch waits long enough for an edit to
    // overtake it.
    api->perfilR = {};
    auto& s = criar(Modo::conta);

    const auto t = s.carregar();
    responderCarga(*api, carteira({}), proventos({}), noticias({}), metas(1));
    ASSERT_TRUE(esperar(t));
    ASSERT_TRUE(esperarAte([&] { return api->perfilR.esperando() == 1; }));

    const auto editado = Amostras::perfil(QStringLiteral("Ana Lima"), QStringLiteral("ana@example.com"));
    const auto salvo = s.salvarPerfil(QStringLiteral("Ana Lima"), QStringLiteral("ana@example.com"), {});
    api->salvarPerfilR.responder(editado);
    ASSERT_TRUE(esperar(salvo));
    EXPECT_EQ(s.perfil(), editado);

    // The fetch began before the edit, so its "Ana" is older than the saved "Ana Lima", though it
    // arrives last.
    api->perfilR.responder(Amostras::perfil(QStringLiteral("Ana"), QStringLiteral("ana@example.com")));
    // Waits until the extras have gone on to the alerts, so that the check below does not run too
    // early.
    ASSERT_TRUE(esperarAte([&] { return api->avisosR.chamadas() == 1; }));
    EXPECT_EQ(s.perfil(), editado);
}

// The program's store: the keychain is read once, then the store starts
// over the API with a stored session, else signed out over the demo.
TEST(CarteiraStoreProducao, TheProgramsStoreStartsFromTheStoredSession)
{
    Padroes padroes;
    int demosFeitas = 0;
    // Called without the environment, keychain and deadline that the tests below pass in. The
    // result depends on whether a session is stored where the test runs, so both starts are
    // accepted.
    const auto t = CarteiraStore::inicial(
        padroes,
        [&demosFeitas] {
            // Counts how often the demo service is built: not at all when a session is found, and
            // once for a signed-out start.
            ++demosFeitas;
            auto d = std::make_shared<ServicoRoteirizado>(false);
            d->respostasPadrao();
            return std::shared_ptr<CarteiraService>(d);
        },
        transporteQt);
    const auto r = esperar(t, 30000);
    ASSERT_TRUE(r);
    const auto& producao = *r.valor();
    ASSERT_TRUE(producao.store && producao.conta && producao.http);
    CarteiraStore& s = *producao.store;
    EXPECT_EQ(s.conta(), producao.conta.get());
    EXPECT_FALSE(s.carregando());
    if (producao.conta->sessaoGuardada()) {
        EXPECT_EQ(s.modo(), Modo::conta);
        EXPECT_EQ(demosFeitas, 0);
    } else {
        EXPECT_EQ(s.modo(), Modo::semConta);
        EXPECT_EQ(demosFeitas, 1);
        EXPECT_FALSE(s.email());
        EXPECT_FALSE(s.temDados());
    }
}

} // namespace

namespace {

// A keychain whose read ends only when the test answers it.
class GuardaAdiada final : public GuardaSessao {
public:
    // Hands out the task of an open promise, so whoever waits for the read waits until responder()
    // is called.
    TarefaGuarda carregar() override { return m_leitura.tarefa(); }
    std::optional<Sessao> ler() const override { return m_memoria.ler(); }
    TarefaGuarda gravar(const Sessao& sessao) override { return m_memoria.gravar(sessao); }
    TarefaGuarda apagar() override { return m_memoria.apagar(); }
    void responder(const std::optional<Sessao>& sessao)
    {
        // The session is stored before the promise is fulfilled, because whoever resumes on it
        // finds the session through ler(). With no session, the memory stays empty and the read
        // still succeeds.
        if (sessao)
            m_memoria.gravar(*sessao);
        m_leitura.cumprir(Vazio {});
    }

private:
    // One promise stands for one read; each test makes its own keychain and answers it once.
    Promessa<Vazio, ErroGuarda> m_leitura;
    GuardaSessaoMemoria m_memoria;
};

// A keychain that does not answer (a service that hangs, a prompt left
// open) does not hold the start: the store starts signed out, and the
// session the keychain names later is taken as a sign-in would be, unless
// the user chose something meanwhile.
TEST_F(CarteiraStoreCarga, AKeychainThatDoesNotAnswerDoesNotHoldTheStart)
{
    enum class Antes { nada, demo };
    // antes is what the user does between the start and the keychain's answer, depois the mode
    // expected after it.
    struct Caso {
        const char* nome;
        bool comSessao;
        Antes antes;
        CarteiraStore::Modo::Caso depois;
    };
    const Caso casos[] = {
        { "a session named late signs in", true, Antes::nada, CarteiraStore::Modo::conta },
        { "no session: still signed out", false, Antes::nada, CarteiraStore::Modo::semConta },
        { "the demo opened meanwhile stays", true, Antes::demo, CarteiraStore::Modo::demonstracao },
    };
    // The store made here runs on the system clock: the session must still hold by it.
    relogio.definir(QDateTime::currentDateTimeUtc());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto guarda = std::make_unique<GuardaAdiada>();
        // Taken before the pointer is moved away. Moving it changes the owner and not the address,
        // so the test can still answer the keychain that the store waits for.
        GuardaAdiada& chaveiro = *guarda;
        // The keychain is silent and the deadline is 30 milliseconds, so it is the deadline that
        // ends this start.
        const auto t = CarteiraStore::inicial(
            padroes, fabrica, transporteQt, ambiente(), std::move(guarda), std::chrono::milliseconds(30));
        const auto r = esperar(t, 5000);
        ASSERT_TRUE(r);
        CarteiraStore& s = *r.valor()->store;
        EXPECT_EQ(s.modo(), CarteiraStore::Modo::semConta);
        EXPECT_FALSE(s.temDados());
        if (c.antes == Antes::demo)
            s.verDemonstracao();

        // Counted after the demo may have opened and before the keychain answers, so a later
        // request can only follow from that answer.
        const int pedidosAntes = int(servidor.pedidos().size());
        chaveiro.responder(c.comSessao ? std::optional<Sessao>(sessao()) : std::nullopt);
        passarEventos();
        EXPECT_EQ(s.modo(), CarteiraStore::Modo(c.depois));
        // No session, or a demo chosen meanwhile: the late answer must change nothing and send
        // nothing to the server.
        if (c.depois != CarteiraStore::Modo::conta) {
            EXPECT_EQ(servidor.pedidos().size(), pedidosAntes);
            continue;
        }
        EXPECT_EQ(s.email(), QStringLiteral("ana@example.com"));
        // Its load asks the server with that session.
        ASSERT_TRUE(esperarAte([&] { return servidor.pedidos().size() > pedidosAntes; }));
        // The token is the one in the session the keychain named, so the late sign-in reached the
        // requests and not just the mode.
        EXPECT_EQ(servidor.pedidos().constLast().cabecalho("authorization"), QByteArray("Bearer acesso-1"));
    }
}

// Answered in time, the late path does nothing more.
TEST_F(CarteiraStoreCarga, AKeychainThatAnswersInTimeStartsTheStoreOnce)
{
    // The session has to be valid by the system clock here too, as the store is made by inicial()
    // again.
    relogio.definir(QDateTime::currentDateTimeUtc());
    auto guarda = std::make_unique<GuardaAdiada>();
    GuardaAdiada& chaveiro = *guarda;
    // The deadline is only 1 millisecond, but the answer is given before the test next waits for
    // events, so the read is already done when the start goes on.
    const auto t = CarteiraStore::inicial(
        padroes, fabrica, transporteQt, ambiente(), std::move(guarda), std::chrono::milliseconds(1));
    chaveiro.responder(sessao());
    const auto r = esperar(t, 5000);
    ASSERT_TRUE(r);
    CarteiraStore* s = r.valor()->store.get();
    EXPECT_EQ(s->modo(), CarteiraStore::Modo::conta);
    EXPECT_EQ(s->email(), QStringLiteral("ana@example.com"));
    // The deadline passing later builds nothing again.
    esperarAte([] { return false; }, 50);
    // The same object as before the wait: a deadline that still acted would have put a second
    // store in its place.
    EXPECT_EQ(r.valor()->store.get(), s);
    EXPECT_FALSE(s->carregando());
    // The demo factory was not called, so no signed-out store was built along the way.
    EXPECT_TRUE(demos.isEmpty());
}

} // namespace
