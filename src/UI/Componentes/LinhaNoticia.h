#pragma once

#include "Base/Relogio.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/TextoLinhas.h"
#include "Enderecos/DovaAbridor.h"
#include "Noticias/Noticias.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>

// The tag pills of one article, 6 points apart: its main ticker (neutral),
// "Material fact" for a material fact and "High impact" for an impact of
// exactly "alto"; none of them: an empty row.
class EtiquetasNoticia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EtiquetasNoticia)

public:
    struct Item {
        QString texto;
        CorAdaptativa cor;
        bool neutra = false;
        bool operator==(const Item&) const = default;
    };

    static QString textoFatoRelevante(); // "Material fact"
    static QString textoAltoImpacto(); // "High impact"

    static QList<Item> itens(const Artigo& artigo, bool mostrarTicker, bool mostrarImpacto);

    EtiquetasNoticia(const Artigo& artigo, bool mostrarTicker, bool mostrarImpacto, QWidget* pai = nullptr);

    const QList<Item>& itensAtuais() const { return m_itens; }

private:
    QList<Item> m_itens;
};

// "InfoMoney · 2 h": an article's source and when, on one line in `rotulo`
// and the secondary colour. A source too long for the room (a name from the
// server) ends in "…" and is whole in the tooltip; the time is never cut. It
// asks for its text's width up to `larguraPreferida`.
class FonteEHoraNoticia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FonteEHoraNoticia)

public:
    FonteEHoraNoticia(const Artigo& artigo, bool soHora, const QDateTime& agora, QWidget* pai = nullptr);

    // The whole line, as assistive technology reads it.
    const QString& texto() const { return m_texto; }
    // The source as drawn now ("Money Ti…" when cut).
    QString fonteVisivel() const { return m_fonte.visivel(); }
    void definirLarguraPreferida(int largura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void limitar();

    QString m_texto;
    TextoLinha m_fonte;
    TextoLinha m_hora; // " · 2 h", or "2 h" without a source
    int m_preferida = 240;
};

// One article as a row. The full form (the News page's list) shows the
// "New" tag, the tags, the source and time over the headline (two lines),
// with 12 points each side and 10 above and below, on a rounded selection
// fill when selected. The compact form (the inspector) shows the headline
// (three lines, medium weight) over the source and time, with 4 points above
// and below. With `abreAoClicar`, a click opens the article's web link
// through the opener (nothing without a link); otherwise the caller handles
// `clicked`. Read as one element.
class LinhaNoticia final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaNoticia)

public:
    struct Opcoes {
        bool compacta = false;
        bool nova = false;
        bool mostrarTicker = true;
        bool abreAoClicar = false;
        bool selecionada = false;
        bool soHora = false;
    };

    static QString textoNova(); // "New"
    // The article's link to open when it is a web address with a host; the
    // link a server sends is never opened otherwise.
    static std::optional<QUrl> endereco(const Artigo& artigo);

    LinhaNoticia(
        const Artigo& artigo, Opcoes opcoes, Relogio relogio, DovaAbridor abrir, QWidget* pai = nullptr);

    // The headline as the full row draws it, measured once per headline
    // text and kept (pages are made again on every visit, with the same
    // articles): what a list keeps to lay out rows it has not made.
    static TextoLinhas::Medida medirManchete(const Artigo& artigo);
    // The height of the full row `largura` wide, without making it: the
    // headline `manchete` takes one or two lines, the top line is as high as
    // its tallest piece (none when it has no tag, source or time).
    static int alturaCheia(const Artigo& artigo, const Opcoes& opcoes, const TextoLinhas::Medida& manchete,
        int largura);
    // `alturaCheia` in steps, for lists that lay out many rows at many
    // widths: the top line's height, which no width changes; the lines the
    // headline takes `largura` wide; the height of the headline's lines in
    // the row (from 0 to 2, the same for every row); the row's.
    static int alturaTopoCheia(const Artigo& artigo, const Opcoes& opcoes);
    static int linhasManchete(const TextoLinhas::Medida& manchete, int largura);
    static std::array<int, 3> alturasManchete();
    static int alturaCheia(int topo, int alturaManchete) { return 10 + topo + 5 + alturaManchete + 10; }

    const Artigo& artigo() const { return m_artigo; }
    const Opcoes& opcoes() const { return m_opcoes; }
    // The headline as shown (character references decoded).
    QString manchete() const;
    // The source and time line as shown.
    const QString& fonteEHora() const { return m_fonteEHora; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    static constexpr double raio = 10;

    Artigo m_artigo;
    Opcoes m_opcoes;
    DovaAbridor m_abrir;
    QString m_fonteEHora;
    TextoLinhas* m_manchete = nullptr;
};
