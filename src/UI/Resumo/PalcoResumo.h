#pragma once

#include "Calculos/ResumoDia.h"
#include "Calculos/RotuloDia.h"
#include "Componentes/Adiado.h"
#include "Componentes/TextoLinha.h"
#include "Registros/Proventos.h"
#include "Tema/Palco.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class CarteiraStore;
class LinhaOuColuna;
class NumeroPalco;
class Palco;
class QLabel;
class SeloPalco;

// The net worth in large type: the whole reais in `protagonista` and the
// cents beside them, smaller and dimmer, on one baseline. Read as the whole
// amount with cents.
class ValorProtagonista final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ValorProtagonista)

public:
    explicit ValorProtagonista(QWidget* pai = nullptr);

    // "R$ 1.234,56" splits at its last comma; a hidden amount has no cents.
    static std::pair<QString, QString> partes(const QString& texto);

    // The amount as written (hidden or with cents) and its spoken form.
    void definir(const QString& texto, const QString& acessivel);
    const QString& inteiro() const { return m_inteiro.texto(); }
    const QString& centavos() const { return m_centavos.texto(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TextoLinha m_inteiro;
    TextoLinha m_centavos;
};

// The header stage of the Overview page: on the left the net worth with the
// day's result and the appreciation as badges and the trading-day line; on
// the right, or under it when the stage is narrow, four key numbers
// (invested, appreciation, income in 12 months, assets). Money follows the
// hidden-values switch; percentages, the count and the day line never hide.
class PalcoResumo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PalcoResumo)

public:
    // The stage's texts for one state of the store.
    struct Textos {
        QString patrimonio; // as drawn: hidden, or with cents
        QString patrimonioAcessivel; // always with cents (or hidden)
        std::optional<QString> seloDia;
        double valorDia = 0;
        std::optional<QString> seloValorizacao;
        double valorValorizacao = 0;
        std::optional<QString> linhaDia;
        QString aplicado;
        QString valorizacao;
        double sinalValorizacao = 0;
        QString renda;
        QString ativos;

        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const CarteiraResposta& carteira, const ProventosResposta& proventos,
        const QDateTime& agora, const QDateTime& agoraRotulo, bool oculto);
    // "▲ R$ 1.234 · 0,85% today": the arrow from the result, or from the
    // percentage when the result is exactly zero.
    static QString textoSeloDia(const ResumoDia::Dia& dia, const QString& sufixo, bool oculto);

    PalcoResumo(
        CarteiraStore& store, const AjustesDesktop& desktop, SinaisPalco sinais = {}, QWidget* pai = nullptr);

    const Textos& textosAtuais() const { return m_textos; }
    Palco* palco() const { return m_palco; }
    // Whether the key numbers stand beside the amount.
    bool numerosAoLado() const;
    QList<NumeroPalco*> numeros() const { return m_numeros; }

private:
    void atualizar();
    void definirCompactos(bool compactos);
    int larguraCompacta() const;

    CarteiraStore& m_store;
    Palco* m_palco;
    LinhaOuColuna* m_arranjo;
    ValorProtagonista* m_valor;
    SeloPalco* m_seloDia;
    SeloPalco* m_seloValorizacao;
    QWidget* m_selos;
    QLabel* m_linhaDia;
    QWidget* m_blocoNumeros;
    QList<NumeroPalco*> m_numeros;
    Textos m_textos;
    Adiado m_redesenho { this, [this] { atualizar(); } };
};
