#pragma once

#include "Calculos/FeedNoticias.h"
#include "Componentes/RolagemPagina.h"
#include "FixturaJanela.h"
#include "Noticias/NoticiasPage.h"

#include <QStringList>
#include <QTest>
#include <QUrl>

#include <initializer_list>
#include <memory>

// Articles and news answers for the News page's tests: every field given,
// so the texts they lead to are exact.
namespace Noticias {

inline QStringList textos(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* t : lista)
        r.append(QString::fromUtf8(t));
    return r;
}

// An article published at `quando` (RFC 3339) about `ticker` (held).
inline Artigo artigo(const char* id, const char* quando, const char* ticker = "PETR4")
{
    Artigo a;
    a.id = Json::TextoOuNumero { QString::fromUtf8(id) };
    a.titulo = QStringLiteral("Headline ") + QString::fromUtf8(id);
    a.publicado_em = QString::fromUtf8(quando);
    a.fonteServidor = QStringLiteral("infomoney");
    a.urlServidor = QStringLiteral("https://example.com/") + QString::fromUtf8(id);
    if (ticker)
        a.tickers_em_carteira = QList<QString> { QString::fromUtf8(ticker) };
    return a;
}

// `n` articles, one an hour back from 6 March 2026 12:00 UTC, ids prefix0…
inline QList<Artigo> varios(int n, const char* prefixo = "a", int desde = 0)
{
    QList<Artigo> r;
    const QDateTime base(QDate(2026, 3, 6), QTime(12, 0), Qt::UTC);
    for (int i = desde; i < desde + n; ++i) {
        const QByteArray id = QByteArray(prefixo) + QByteArray::number(i);
        const QByteArray quando = base.addSecs(-3600LL * i).toString(Qt::ISODate).toUtf8();
        r.append(artigo(id.constData(), quando.constData()));
    }
    return r;
}

inline NoticiasResposta resposta(QList<Artigo> artigos, std::optional<qint64> total = std::nullopt)
{
    NoticiasResposta r;
    r.artigos = std::move(artigos);
    r.total = total;
    return r;
}

inline QStringList ids(const QList<Artigo>& lista)
{
    QStringList r;
    for (const Artigo& a : lista)
        r.append(a.identificador());
    return r;
}

} // namespace Noticias

// The page over a store whose service the test scripts, the feed of its
// own and an opener that only records.
class FixturaNoticias : public FixturaJanela {
protected:
    FixturaNoticias() { navegacao.ir(Pagina::noticias); }
    ~FixturaNoticias() override { pagina.reset(); }

    // The store in the account mode with this news answer loaded (and, by
    // default, no summary and nothing unread).
    void comNoticias(const NoticiasResposta& noticias)
    {
        if (!store)
            criarStore(CarteiraStore::Modo::conta);
        api->noticiasR.sempre(noticias);
        api->resumoR.sempre(std::optional<NoticiasResumo> {});
        api->marcarLidasR.sempre(Vazio {});
        EXPECT_TRUE(esperar(store->carregar()).ok());
    }

    NoticiasPage& abrirPagina(QSize tamanho = { 900, 700 })
    {
        pagina = std::make_unique<NoticiasPage>(*store, navegacao, feed, padroes, [this](const QUrl& u) {
            abertos.append(u);
            return true;
        });
        pagina->resize(tamanho);
        pagina->show();
        passarEventos();
        pagina->renderizarAgora();
        passarEventos();
        return *pagina;
    }

    void tecla(Qt::Key k)
    {
        QTest::keyClick(pagina->rolagem(), k);
        passarEventos();
    }

    std::optional<QString> escolhida() const { return pagina->selecionada(); }

    FeedNoticias feed;
    QList<QUrl> abertos;
    std::unique_ptr<NoticiasPage> pagina;
};
