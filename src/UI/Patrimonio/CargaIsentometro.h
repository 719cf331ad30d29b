#pragma once

#include "Calculos/Isentometro.h"
#include "Registros/Ativo.h"
#include "Store/CarteiraStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The loading of the stock-sale exemption card: every transaction of the
// account, page by page (500 a page, at most 50 pages); when that fails, the
// transactions of each stock held, at most four requests at a time. The
// calculator turns them into this month's sales and the months with sales.
// A result from the per-stock path in the account mode misses the stocks
// sold off, and is flagged incomplete. The last complete result is kept for
// the process under the card's key, so a card rebuilt under the same key
// shows it without asking. Only the load started last publishes, and a
// cancelled load publishes nothing.
class CargaIsentometro final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CargaIsentometro)

public:
    static constexpr qint64 tamanhoPagina = 500;
    static constexpr int maximoPaginas = 50;
    static constexpr int simultaneos = 4;

    // The process's one kept result.
    struct Guardado {
        QString chave;
        Isentometro::Resultado resultado;
        bool incompleto = false;
    };
    static std::optional<Guardado>& guardado();

    explicit CargaIsentometro(CarteiraStore& store, QObject* pai = nullptr);
    ~CargaIsentometro() override;

    const std::optional<Isentometro::Resultado>& resultado() const { return m_resultado; }
    const std::optional<QString>& erro() const { return m_erro; }
    bool incompleto() const { return m_incompleto; }

    // Signed out, demo, the last update (seconds since 1970, 0 without one)
    // and the stocks held, sorted and joined by ",".
    static QString chave(CarteiraStore::Modo modo, const std::optional<QDateTime>& atualizadoEm,
        const QList<Ativo>& ativos);
    QString chave() const;
    // The positions whose class counts for the exemption, in portfolio order.
    static QList<Ativo> acoes(const QList<Ativo>& ativos);
    // Upper-cased ticker to normalised class; the first position wins.
    static QHash<QString, QString> conhecidas(const QList<Ativo>& ativos);

    // Loads unless the kept result has the key (`forcar` asks anyway).
    // Cancelling the task stops the load: it publishes nothing more.
    TarefaStore<Vazio> carregar(bool forcar);

    static QString textoErro(); // "Couldn’t load the transactions."

Q_SIGNALS:
    // The result, the error or the flag changed.
    void mudou();

private:
    struct Execucao;

    void publicar(const std::shared_ptr<Execucao>& e, std::optional<Isentometro::Resultado> resultado,
        std::optional<QString> erro, std::optional<bool> incompleto);
    bool vigente(const Execucao& e) const;
    void pagina(const std::shared_ptr<Execucao>& e);
    void combinar(const std::shared_ptr<Execucao>& e, bool completo);
    void alternativa(const std::shared_ptr<Execucao>& e);
    void proximo(const std::shared_ptr<Execucao>& e);
    void terminarAlternativa(const std::shared_ptr<Execucao>& e);

    CarteiraStore& m_store;
    std::optional<Isentometro::Resultado> m_resultado;
    std::optional<QString> m_erro;
    bool m_incompleto = false;
    quint64 m_geracao = 0;
};
