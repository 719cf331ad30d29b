#pragma once

#include "Api/FalhaServico.h"
#include "Base/Relogio.h"
#include "Patrimonio/FonteCarteira.h"
#include "Registros/Serie.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

// The price series of the inspector's chart, kept in memory for 30 minutes
// per store mode, ticker (as given) and range, so switching assets and
// periods does not fetch again. An entry is never removed by age: a stale one
// stays until a fetch for its key replaces it. The whole cache is emptied
// when the session changes (sign-in, demo, sign-out), and a series asked for
// before that change is not kept after it.
class CacheSeries final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CacheSeries)

public:
    struct Item {
        SerieResposta serie;
        QDateTime guardadoEm;

        bool operator==(const Item&) const = default;
    };

    // How long a stored series is reused.
    static constexpr qint64 validadeSegundos = 1800;

    explicit CacheSeries(Relogio relogio, QObject* pai = nullptr);

    // The stored series when it is younger than 30 minutes; otherwise the
    // current service's answer, stored with the time it arrived. A failure
    // reaches the caller and leaves the cache as it was.
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range, CarteiraStore& store)
    {
        return serie(ticker, range, FonteCarteira::da(store));
    }
    TarefaServico<SerieResposta> serie(
        const QString& ticker, const QString& range, const FonteCarteira& fonte);

    // Empties itself whenever the store's session changes.
    void acompanhar(CarteiraStore& store);

    const QHash<QString, Item>& itens() const { return m_itens; }

    // "<mode>|<ticker>|<range>".
    static QString chave(const QString& modo, const QString& ticker, const QString& range);

    // Nothing fetched before is kept.
    void esvaziar();

private:
    Relogio m_relogio;
    QHash<QString, Item> m_itens;
    quint64 m_sessao = 0;
};
