#pragma once

#include "Mercado/Mercado.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QWidget>

#include <optional>

class QLabel;

// "today at 14h05", "yesterday at 09h30", "on 5 mar at 10h00": when
// something happened, in the user's calendar (the zone given), the day of
// another date written as `Formato::diaMes`.
QString textoQuando(
    const QDateTime& data, const QDateTime& agora, const QTimeZone& calendario = QTimeZone::systemTimeZone());

// The market strip of the Overview header: Selic, IPCA over 12 months, the
// dollar, the IFIX yield and the Ibovespa this year on one line that wraps
// only between indicators, a figure older than the newest one marked with
// its day, and under it the closing the figures stand for. Nothing at all
// (no room taken) without figures. Market figures are never hidden.
class LinhaMercado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaMercado)

public:
    // One indicator as shown: every space inside it is a no-break space.
    struct Indicador {
        enum class Cor { linha, ganho, perda, secundaria };

        QString chave; // the row key of the hosted table
        QString rotulo; // "Selic "
        QString valor; // "14,90%", in semibold
        Cor cor = Cor::linha;
        QString marca; // " (yesterday)", empty without one

        bool operator==(const Indicador&) const = default;
    };

    // Between two indicators: a no-break space, a middle dot and a space.
    static QString separador();

    // The indicators present, in the strip's order.
    static QList<Indicador> indicadores(const Mercado& mercado, const QDateTime& agora,
        const QTimeZone& calendario = QTimeZone::systemTimeZone());
    // The line as plain text.
    static QString texto(const QList<Indicador>& indicadores);

    LinhaMercado(Qt::Alignment alinhamento, QWidget* pai = nullptr);

    void definir(const std::optional<Mercado>& mercado, const QDateTime& agora);
    const std::optional<Mercado>& mercado() const { return m_mercado; }

    // The side the lines keep to (leading or trailing).
    void definirAlinhamento(Qt::Alignment lado);

    QLabel* linha() const { return m_linha; }
    QLabel* nota() const { return m_nota; }

protected:
    void changeEvent(QEvent* evento) override;

private:
    void montar();

    std::optional<Mercado> m_mercado;
    QDateTime m_agora;
    QLabel* m_linha;
    QLabel* m_nota;
};
