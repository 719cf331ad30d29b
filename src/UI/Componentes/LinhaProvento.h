#pragma once

#include "Base/Relogio.h"
#include "Componentes/TextoLinha.h"
#include "Registros/Proventos.h"

#include <QRectF>
#include <QWidget>

// The row of one dividend event: optionally the class dot and ticker, the
// kind (secondary), optionally the "to receive" pill, and on the trailing
// side the payment date (italic when estimated) and the amount in a frame at
// least 80 points wide. Read as one element.
class LinhaProvento final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaProvento)

public:
    // What the row shows of an event.
    struct Textos {
        QString ticker; // "—" without one
        QString tipo; // empty without one
        QString data; // "5 mar", "—" when no date reads
        QString valor; // money with cents, hidden form when hidden
        bool estimada = false;
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const EventoProvento& evento, const QDateTime& agora, bool oculto);

    static QString textoAReceber(); // "to receive"
    static QString dicaEstimada(); // "Estimated date: B3 hasn’t published the payment date yet."
    static QString dicaAcessivelEstimada(); // "Estimated date"

    static constexpr double espaco = 8;
    static constexpr double larguraMinimaValor = 80;
    // The most a ticker or a kind asks for; a longer one ends in "…".
    static constexpr double larguraPreferidaNome = 160;

    LinhaProvento(const EventoProvento& evento, bool mostrarTicker, bool aReceber, Relogio relogio,
        QWidget* pai = nullptr);

    void definir(const EventoProvento& evento, bool mostrarTicker, bool aReceber);

    const Textos& textosAtuais() const { return m_textos; }
    // Where the date is drawn (its tooltip answers there).
    QRectF areaData() const { return m_areaData; }
    QString tipoVisivel() const { return m_tipo.visivel(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    static constexpr double margemVertical = 3;
    static constexpr double ponto = 8;
    static constexpr double pilulaLados = 5;
    static constexpr double pilulaTopo = 1;
    static constexpr double pilulaRaio = 6;
    // The first of the payment and record days that is present.
    static QString primeiraData(const EventoProvento& e);

    void preparar();
    void posicionar();
    double larguraValor() const;
    double larguraPilula() const;

    EventoProvento m_evento;
    bool m_mostrarTicker = true;
    bool m_aReceber = false;
    Relogio m_relogio;
    bool m_oculto = false;
    Textos m_textos;
    TextoLinha m_ticker;
    TextoLinha m_tipo;
    TextoLinha m_pilula;
    TextoLinha m_data;
    TextoLinha m_valor;
    QRectF m_areaData;
    double m_xPilula = 0;
};
