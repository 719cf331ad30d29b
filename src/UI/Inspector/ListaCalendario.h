#pragma once

#include "Calculos/ProventosTela.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/TextoLinhas.h"
#include "Componentes/ListaLinhas.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One dividend event as the calendar lists it: ticker, type and amount over
// the status badge and the dates in words (italic when estimated, on at most
// two lines), a hairline under it.
struct LinhaCalendario {
    struct Textos {
        QString ticker;
        QString tipo;
        QString valor;
        ProventosTela::Situacao situacao = ProventosTela::Situacao::aReceber;
        QString datas;
        bool estimada = false;
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const EventoProvento& evento, const QDateTime& hoje, bool oculto);
    // "ITUB4, JCP, R$ 173,25, To receive, record date …": what assistive
    // technology reads of the row.
    static QString nomeAcessivel(const Textos& textos);

    static constexpr double margem = 8;
    // The narrowest a ticker from the server gives way to.
    static constexpr double larguraMinimaTicker = 64;
    static constexpr double espaco = 6;
};

// Calendar rows painted by one widget: a calendar lists up to 200 of them.
// Each row is as tall as its dates need at the list's width. A click, or
// Space or Return on the focused row, emits `escolhida`; over an estimated
// payment's dates a tooltip explains the estimate. The texts are read once,
// hidden values included: the panel builds a new list when they change.
class ListaCalendario final : public ListaLinhas {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaCalendario)

public:
    // A font's ascent, line height and leading.
    struct Metricas {
        Metricas() = default;
        explicit Metricas(const QFont& fonte);
        double ascendente = 0;
        double altura = 0;
        double entrelinha = 0;
    };

    // `espacamento`: the room between one row's hairline and the next row.
    ListaCalendario(const QList<EventoProvento>& eventos, const QDateTime& hoje, double espacamento,
        QWidget* pai = nullptr);
    ~ListaCalendario() override;

    const QList<EventoProvento>& eventos() const { return m_eventos; }
    const LinhaCalendario::Textos& textos(int i) const;
    // Row `i`'s dates as laid out at the list's width, a line each.
    QStringList linhasDatas(int i) const;
    // Where row `i`'s dates are drawn (their tooltip answers there).
    QRectF areaDatas(int i) const;

    QString textoLinha(int i) const override;
    QString descricaoLinha(int i) const override;
    bool selecionada(int) const override { return false; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void escolhida(int indice);

protected:
    void desenharLinha(QPainter& p, int i, const QRectF& r) override;
    void clicada(int i) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    struct Linha {
        LinhaCalendario::Textos textos;
        TextoLinhas::Medida datas;
        double larguraSelo = 0;
    };
    // What painting needs, made when a row is first painted.
    struct Desenho {
        TextoLinha ticker;
        TextoLinha tipo;
        TextoLinha valor;
        TextoLinha selo;
        double larguraLinha = -1;
        std::vector<TextoLinha> datas; // a line each
        double larguraDatas = 0;
    };
    // "TICKER · TYPE" when row `i` draws either cut short, else empty.
    QString nomesCortados(int i) const;
    const QFont& fonteDatas(int i) const;
    const Metricas& metricasDatas(int i) const;
    double espacoDatas(int i, double largura) const;
    // Row `i`'s height at `largura`, its hairline included.
    int alturaEm(int i, double largura) const;
    int alturaUmaLinha(int i) const;
    Desenho& desenho(int i) const;
    void medirLarguras() const;

    QList<EventoProvento> m_eventos;
    QList<Linha> m_linhas;
    double m_espacamento;
    QFont m_fonteTicker;
    QFont m_fonteDatas;
    QFont m_fonteDatasEstimada;
    double m_alturaTicker = 0;
    Metricas m_selo;
    Metricas m_datas;
    Metricas m_datasEstimada;
    mutable std::vector<std::unique_ptr<Desenho>> m_desenhos;
    mutable std::pair<int, int> m_alturaPara { -1, 0 };
    mutable double m_larguraNatural = -1;
    mutable double m_larguraMinima = 0;
};
