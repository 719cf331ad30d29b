#pragma once

#include "Base/Enumeracao.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The texts and lists of the Dividends page and the dividend panels of the
// inspector. Days are São Paulo days; "receber" and "pago" are compared
// exactly. Pure functions: the views call them on every render.
namespace ProventosTela {

// The window of the event list; its raw value is kept in the defaults.
class Prazo final : public Enumeracao::ComTexto<Prazo> {
public:
    enum Caso { esteMes, dias60, dias90, pagos };
    static constexpr Enumeracao::Tabela<Caso, 4> textos { {
        { esteMes, u"esteMes" },
        { dias60, u"dias60" },
        { dias90, u"dias90" },
        { pagos, u"pagos" },
    } };
    using ComTexto::ComTexto;

    QString id() const { return rawValue(); }
    QString rotulo() const;
};

// Whether an event is paid or still to be received.
class Situacao final {
public:
    enum Caso { pago, aReceber };

    constexpr Situacao(Caso caso) : m_caso(caso) { }
    static constexpr std::array<Situacao, 2> todos() { return { pago, aReceber }; }

    constexpr Caso caso() const { return m_caso; }
    constexpr operator Caso() const { return m_caso; }
    QString rotulo() const;

    friend constexpr bool operator==(Situacao a, Situacao b) { return a.m_caso == b.m_caso; }
    friend constexpr bool operator==(Situacao a, Caso b) { return a.m_caso == b; }
    friend size_t qHash(Situacao s, size_t seed = 0) { return ::qHash(int(s.m_caso), seed); }

private:
    Caso m_caso;
};

// One row of the payers list.
struct Pagador {
    QString ticker;
    double pago = 0; // in the 12-month window
    std::optional<double> pctTotal;
    std::optional<double> yoc;

    const QString& id() const { return ticker; }
    bool operator==(const Pagador&) const = default;
};

// "▲ 13% over the previous 12 months (R$ 1.000)" and the change in percent.
struct Selo {
    QString texto;
    double valor = 0;

    bool operator==(const Selo&) const = default;
};

// Announced events with an amount, paid today or later, soonest first.
QList<EventoProvento> aReceber(const QList<EventoProvento>& eventos, const QDateTime& hoje);

// The sum of `aReceber`; the server's total only when there are no events.
double totalAReceber(const ProventosResposta& resposta, const QDateTime& hoje);

// "PETR4 · Dividend · 15 mai".
QString legendaProximo(const EventoProvento& evento, const QDateTime& hoje);

bool contem(Prazo prazo, const EventoProvento& evento, const QDateTime& hoje);

// The window's events whose ticker holds the search text, newest first,
// undated last.
QList<EventoProvento> eventos(
    const QList<EventoProvento>& lista, Prazo prazo, const QDateTime& hoje, const QString& busca);
// The same events as their positions in `lista`: a list of thousands of
// events need not be copied to be shown.
QList<qsizetype> posicoesEventos(
    const QList<EventoProvento>& lista, Prazo prazo, const QDateTime& hoje, const QString& busca);

// "Dividend", "JCP", "Fund income" …; any other type capitalised.
QString tipoPorExtenso(const QString& tipo);

Situacao situacao(const EventoProvento& evento, const QDateTime& hoje);

// "record date 2 de maio · pays 15 de maio", "paid on 15 de maio".
QString datasPorExtenso(const EventoProvento& evento, const QDateTime& hoje);

// The text with the blanks of each " · " part made non-breaking, so a line
// breaks only after a middle dot.
QString semPartir(const QString& texto);

// "record date 2 mai · paid 15 mai · net of 15%".
QString detalheEvento(const EventoProvento& evento, const QDateTime& hoje);

// The income-tax rate of a JCP event, in percent, to the half point.
std::optional<double> aliquotaJCP(const EventoProvento& evento);

QString legendaIR(const QDateTime& hoje);

// This month's paid events, oldest first, then the first `limite` coming ones.
QList<EventoProvento> calendarioPainel(const QList<EventoProvento>& lista, const QDateTime& hoje, int limite);

QList<Pagador> pagadores(const ProventosResposta& resposta, const QDateTime& hoje);

// The change of the last 12 months against the 12 before; nothing without a
// positive previous total. Pass Privacidade::ativo() as `oculto`.
std::optional<Selo> seloCrescimento(const std::optional<ProventosResposta::Resumo>& resumo, bool oculto);

} // namespace ProventosTela
