#pragma once

#include "Catalogo.h"

#include "Api/Avisos.h"
#include "Base/Resultado.h"
#include "Formularios/Lancamentos.h"
#include "Noticias/Noticias.h"
#include "Registros/Ativo.h"
#include "Registros/Metas.h"
#include "Registros/Perfil.h"
#include "Registros/Proventos.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Backend {

class Aleatorio;

// The exchange's sessions from a first day to a last one, in order.
class Pregoes final {
public:
    Pregoes() = default;
    Pregoes(QDate de, QDate ate);

    const QList<QDate>& dias() const { return m_dias; }
    // The index of the last session on or before `dia`; -1 before the first.
    qsizetype indice(QDate dia) const;

private:
    QList<QDate> m_dias;
};

// How an asset's unit is priced through time: a close per session (listed
// assets, funds), or a value that grows at a yearly rate from a first day
// (fixed income, other assets, cash).
struct Preco {
    QList<double> fechamentos; // by session of the account's `Pregoes`
    double base = 0;
    QDate desde;
    double taxa = 0; // a fraction a year
    int decimais = 2; // of the quoted price

    // The unit's price at the end of `dia` (the last close on or before it).
    double em(const Pregoes& pregoes, QDate dia) const;
    // That price as quoted, to its decimals: what every value is made of.
    double cotacao(const Pregoes& pregoes, QDate dia) const;
};

// A payment the issuer announced per share: its record day, payment day and
// the amount per share (gross for interest on equity).
struct Declaracao {
    qint64 numero = 0; // the event's id, "prov-<numero>"
    QString tipo; // "Dividendo", "JCP", "Rendimento"
    QDate dataCom;
    QDate dataPagto;
    double porCota = 0;
};

// One asset registered in the account, with its whole history.
struct Posicao {
    ItemCatalogo item;
    Preco preco;
    std::optional<Ativo::RendaFixa> rf;
    std::optional<Ativo::Fundo> fundo;
    std::optional<Ativo::Outros> outros;
    QList<Lancamento> lancamentos; // oldest first
    QList<Declaracao> declaracoes; // by record day

    const QString& ticker() const { return item.ticker; }
};

// A refusal of a request: its status and the server's error code.
struct Recusa {
    int status = 400;
    QString codigo;
    QJsonObject extra; // more members of the answer

    QJsonObject corpo() const;
};

template <class T> using Resposta = Resultado<T, Recusa>;

// What the generator is asked for.
struct Parametros {
    quint64 semente = 2026;
    int posicoes = 150;
    QDateTime agora; // the account's "now": its last session and today
    QString email = QStringLiteral("investidora@example.com");
    QString nome = QStringLiteral("Ana Beatriz Souza");
};

// A news query as the feed request sends it.
struct ConsultaNoticias {
    bool mercado = false;
    QString ticker;
    QString busca;
    QString impacto;
    QStringList tags;
    qint64 pagina = 1;
    qint64 limite = 20;
};

// The portfolio of one account as the backend keeps it, and every answer the
// API gives about it. The answers are computed from the registered assets and
// their transactions at each request, so what a write changes shows in every
// later answer: positions are what their transactions add up to (a purchase
// moves the average cost, a sale keeps it, a day trade stays out of it),
// dividends are the announced amounts per share times the shares held at the
// end of the record day, and the net worth of a past month is the holdings
// of that month at that month's prices.
class Conta final {
public:
    // A realistic account: every class of asset, five years of transactions
    // and dividends, news with regulator filings, alerts, goals. The same
    // parameters give the same account.
    static Conta gerada(const Parametros& parametros);
    // A new account: nothing held, no goals.
    static Conta vazia(const QDateTime& agora, const QString& email);

    QDate hoje() const { return m_hoje; }
    const QDateTime& agora() const { return m_agora; }
    const Pregoes& pregoes() const { return m_pregoes; }
    const QList<Posicao>& posicoes() const { return m_posicoes; }
    const Posicao* posicao(const QString& ticker) const;
    // The account's session days in the exchange's calendar.
    QDate ultimoPregao() const;

    // Quantity held and average cost after the transactions up to the end of
    // `ate` (all of them without a day).
    struct Saldo {
        double qtd = 0;
        double custo = 0; // average cost × quantity
        double pm() const { return qtd > 0 ? custo / qtd : 0; }
    };
    static Saldo saldo(const QList<Lancamento>& lancamentos, std::optional<QDate> ate = std::nullopt);

    // ---- answers (JSON values as the API sends them)
    QJsonValue carteira() const;
    QJsonValue proventos() const;
    QJsonValue noticias(const ConsultaNoticias& consulta) const;
    QJsonValue noticiasResumo(qint64 dias) const;
    QJsonValue notificacoes() const;
    Resposta<QJsonValue> lancamentos(const QString& ticker) const;
    QJsonValue todosLancamentos(qint64 limite, qint64 offset) const;
    QJsonValue serie(const QString& ticker, const QString& range) const;
    QJsonValue tickers(const QString& busca) const;
    Resposta<QJsonValue> evolucao(const QString& periodo, const QString& tipo) const;
    QJsonValue topMovimentos() const;
    QJsonValue mercado(const QStringList& chaves) const; // rows of the hosted table
    QJsonValue perfil() const;
    QJsonValue avisos(qint64 limite) const;
    QJsonValue preferencias() const;
    QJsonValue metas() const;
    QJsonValue composicao(std::optional<double> aporte) const;
    QJsonValue indices(const QString& desde) const;

    // ---- writes: the request body in, what the answer carries out
    Resposta<QJsonValue> adicionar(const QJsonObject& corpo);
    Resposta<QJsonValue> editar(const QJsonObject& corpo);
    Resposta<QJsonValue> registrar(const QJsonObject& corpo);
    Resposta<QJsonValue> remover(const QJsonObject& corpo);
    Resposta<QJsonValue> editarLancamento(const QJsonObject& corpo);
    Resposta<QJsonValue> excluirLancamento(const QJsonObject& corpo);
    Resposta<QJsonValue> ajustarEvento(const QJsonObject& corpo);
    Resposta<QJsonValue> salvarMetas(const QJsonObject& corpo);
    Resposta<QJsonValue> salvarPerfil(const QJsonObject& corpo);
    Resposta<QJsonValue> salvarPreferencias(const QJsonObject& corpo);
    Resposta<QJsonValue> marcarLidas(const QJsonObject& corpo);
    Resposta<QJsonValue> marcarAvisosVistos(const QJsonObject& corpo);
    Resposta<QJsonValue> contato(const QJsonObject& corpo);
    // The plan (`previa` true) or the import itself (`confirm` true).
    Resposta<QJsonValue> importar(const QJsonObject& corpo);

    // What the account received that has no answer of its own.
    const QList<QJsonObject>& mensagensContato() const { return m_contatos; }
    const QSet<QString>& avisosVistos() const { return m_avisosVistos; }
    const QList<Artigo>& artigos() const { return m_artigos; }
    const QList<AvisoConta>& listaAvisos() const { return m_avisos; }

private:
    QList<EventoProvento> eventos() const;
    QList<Ativo> ativos() const;
    const Preco& precoDe(const ItemCatalogo& item) const;
    double valorEm(const Posicao& p, QDate dia) const;
    Posicao* posicaoMutavel(const QString& ticker);
    Posicao novaPosicao(const ItemCatalogo& item, QDate desde) const;
    void declarar(Posicao& p) const;
    QString novoIdLancamento();
    QSet<QString> tickersComPosicao() const;
    QJsonObject projecaoMeta(double atual) const;
    Resposta<QJsonValue> conferirSaldos(const Posicao& p) const;
    static qsizetype indiceLancamento(const Posicao& p, const QString& id); // -1 when none
    // Applies a change to a position's transactions and keeps it only when
    // no sale then sells more than was held.
    Resposta<QJsonValue> mudarLancamentos(Posicao& p, const std::function<void(QList<Lancamento>&)>& mudar);
    void numerar(Posicao& p);
    void gerarNoticias(Aleatorio& a);
    void gerarMetas();
    void gerarAvisos();
    double patrimonio() const;

    QDateTime m_agora;
    QDate m_hoje;
    quint64 m_semente = 0;
    Pregoes m_pregoes;
    QList<Posicao> m_posicoes;
    qint64 m_proximoLancamento = 1;
    qint64 m_proximaDeclaracao = 40001;
    QList<Artigo> m_artigos; // portfolio and market news, newest first
    QList<Artigo> m_mercado;
    QSet<QString> m_lidas; // news notifications read
    QList<AvisoConta> m_avisos; // newest first
    QSet<QString> m_avisosVistos;
    MetasCarteira m_metas;
    PerfilConta m_perfil;
    QMap<QString, bool> m_preferencias;
    mutable QHash<QString, Preco> m_cotacoes; // price paths of listed assets not held
    QList<QJsonObject> m_contatos;
    QString m_email;
};

} // namespace Backend
