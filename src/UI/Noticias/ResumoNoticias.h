#pragma once

#include "Base/Relogio.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Enderecos/DovaAbridor.h"
#include "Noticias/Noticias.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class EtiquetasNoticia;
class TextoLinhas;

// One ticker of the news summary as a capsule: the ticker and its count of
// articles; chosen (the feed narrowed to it), tinted in the action colour.
class ChipNoticias final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipNoticias)

public:
    ChipNoticias(const QString& ticker, qint64 n, bool escolhido, QWidget* pai = nullptr);

    // "Show all assets" when chosen, else "Show only PETR4".
    static QString dica(const QString& ticker, bool escolhido);
    // "PETR4, 1 news item", "PETR4, 3 news items".
    static QString nomeAcessivel(const QString& ticker, qint64 n);

    const QString& ticker() const { return m_ticker; }
    bool escolhido() const { return m_escolhido; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    static constexpr double lados = 10;
    static constexpr double altura = 26;
    static constexpr double entre = 5;

    QString m_ticker;
    bool m_escolhido;
    TextoLinha m_textoTicker;
    TextoLinha m_textoN;
};

// The per-asset lines of the news summary: each ticker, a bar of its count
// against the largest, its counts and subject, and its latest headline; a
// click narrows the feed to that ticker (or back, for the chosen one).
class PorAtivoNoticias final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PorAtivoNoticias)

public:
    PorAtivoNoticias(const QList<NoticiasResumo::PorTicker>& linhas, qint64 maximo,
        const std::optional<QString>& selecionado, std::function<void(const QString&)> escolher,
        QWidget* pai = nullptr);

    // The bar's width in its 70-point slot: n × 70 ÷ the largest (at least 1).
    static double larguraBarra(qint64 n, qint64 maximo);

    QList<QAbstractButton*> linhas() const;
};

// The summary card of the week's news about the assets held: how many
// articles about how many assets, the high-impact and material-fact counts,
// a chip per further ticker and the per-asset lines.
class CartaoResumoNoticias final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoResumoNoticias)

public:
    // `escolher` gets a ticker and whether it was the chosen one when drawn.
    CartaoResumoNoticias(const NoticiasResumo& resumo, const std::optional<QString>& tickerEscolhido,
        std::function<void(const QString&, bool)> escolherChip,
        std::function<void(const QString&)> escolherLinha, QWidget* pai = nullptr);

    // The summary's tickers without a line of their own, in its order.
    static QList<NoticiasResumo::PorTicker> chipsDe(
        const NoticiasResumo& resumo, const QList<NoticiasResumo::PorTicker>& linhas);

    QList<ChipNoticias*> chips() const;
    PorAtivoNoticias* porAtivo() const { return m_porAtivo; }

private:
    PorAtivoNoticias* m_porAtivo = nullptr;
};

// One article the summary says needs attention: its tags, the headline on
// one line and, at its full width, the source and time.
class LinhaAtencao final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaAtencao)

public:
    LinhaAtencao(const Artigo& artigo, bool selecionada, const QDateTime& agora, QWidget* pai = nullptr);

    const Artigo& artigo() const { return m_artigo; }
    bool selecionada() const { return m_selecionada; }

Q_SIGNALS:
    void abrir();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    Artigo m_artigo;
    bool m_selecionada;
    bool m_duplo = false; // a double click is ending: its release is no click
};

// "Needs attention": the summary's articles to look at, all of them in its
// order, on a card edged in the alert colour.
class AtencaoNoticias final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AtencaoNoticias)

public:
    AtencaoNoticias(const QList<Artigo>& artigos, const std::optional<QString>& selecionada, Relogio relogio,
        DovaAbridor abrir, std::function<void(const Artigo&)> escolher, QWidget* pai = nullptr);

    static QString titulo(); // "Needs attention"

    const QList<LinhaAtencao*>& linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QList<LinhaAtencao*> m_linhas;
};
