#pragma once

#include "Base/Relogio.h"
#include "Componentes/Cartao.h"
#include "Componentes/LinhaNoticia.h"
#include "Enderecos/DovaAbridor.h"
#include "Noticias/NoticiasCalc.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMenu;

// The News page's card of articles: each section's title in small capitals
// over its rows, and, while the feed has more, a row with a spinner at the
// end. The rows are made only around the part of the card on screen (the
// page tells which), and only once the card shows, so a thousand articles
// cost what a screenful does; the others are measured from their headlines,
// which are measured once per headline, and from the height of their top
// line, kept with each row until the articles or their options change. A
// page that arrives adds rows without laying out again those already made. A click chooses an article, a double click or the row's
// menu opens it. It places its pieces itself (no layout), on a card's surface.
class ListaNoticias final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaNoticias)

public:
    struct Estado {
        QList<NoticiasCalc::Secao> grupos;
        QSet<QString> novas; // article ids shown as new
        bool porAtivo = false; // the sections name the asset: no ticker tag, full dates
        std::optional<QString> selecionada; // the chosen article's identity
        bool temMais = false;
        bool operator==(const Estado&) const = default;
    };

    ListaNoticias(Relogio relogio, DovaAbridor abrir, QWidget* pai = nullptr);
    ~ListaNoticias() override;

    // "Open the Document (PDF)" for a regulator's filing or a PDF link, else
    // "Open Article".
    static QString textoAbrir(const Artigo& artigo);
    // The row's menu: its one item opens the article, unavailable without a
    // link.
    QMenu* menuPara(const Artigo& artigo, QWidget* pai);
    // The options of the row of `artigo` in `estado`.
    static LinhaNoticia::Opcoes opcoesPara(const Estado& estado, const Artigo& artigo);

    void definir(Estado estado);
    const Estado& estado() const { return m_estado; }
    // The part of the card on screen, in its own coordinates: rows are made
    // around it and dropped far from it.
    void definirVisivel(const QRect& area);

    // The articles in display order.
    const QList<Artigo>& ordem() const { return m_ordem; }
    // Where the row of an article lies (an empty rectangle for none).
    QRect retanguloDe(const QString& identificador) const;
    // Where the spinner row lies (empty while the feed has no more).
    QRect retanguloMais() const;
    // The rows made now, top to bottom, and the one of an article.
    QList<LinhaNoticia*> linhasFeitas() const;
    LinhaNoticia* linha(const QString& identificador) const;
    QList<QLabel*> titulosFeitos() const;
    // How many rows were made since the card was created (speed tests).
    int linhasCriadas() const { return m_criadas; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void escolhido(const Artigo& artigo);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static constexpr int margem = 6;

    enum class Genero { titulo, linha, mais };
    struct Item {
        Genero genero;
        QString chave; // the section title, or the article's identity
        int secao = -1; // titles
        int artigo = -1; // rows: the index in m_ordem
        // Rows: the headline measured and the top line's height.
        TextoLinhas::Medida manchete = {};
        int topo = 0;
    };

    static QString chaveDe(const Item& item);
    void abrirArtigo(const Artigo& artigo);
    int alturaItem(const Item& item, int largura, const std::array<int, 3>& alturasManchete) const;
    // Tops of every item (and the end) for `largura`, kept until it changes.
    const QList<int>& topos(int largura) const;
    void materializar();
    QWidget* fazer(const Item& item);

    Relogio m_relogio;
    DovaAbridor m_abrir;
    Estado m_estado;
    QList<Artigo> m_ordem;
    QList<Item> m_itens;
    mutable QList<int> m_topos;
    mutable int m_largurasTopos = -1;
    QRect m_visivel;
    // The widgets made, by item key ("t:" titles, "l:" rows, "m" the spinner).
    QHash<QString, QPointer<QWidget>> m_feitos;
    QHash<QString, LinhaNoticia::Opcoes> m_opcoesFeitas;
    int m_criadas = 0;
    // The row whose double click is ending: its release is no click.
    QPointer<LinhaNoticia> m_duplo;
};

// Under the card: a spinner while a page loads, else "Load 20 more" while
// the feed has more, else how many were shown ("12 news items · that’s
// all").
class RodapeNoticias final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RodapeNoticias)

public:
    RodapeNoticias(bool carregando, bool temMais, qsizetype mostradas, std::function<void()> carregar,
        QWidget* pai = nullptr);

    static QString textoCarregar(); // "Load 20 more"
    static QString textoFim(qsizetype mostradas);

    bool carregando() const { return m_carregando; }
    bool temMais() const { return m_temMais; }
    qsizetype mostradas() const { return m_mostradas; }
    // The text or button shown (null while loading).
    QWidget* conteudo() const { return m_conteudo; }

private:
    bool m_carregando;
    bool m_temMais;
    qsizetype m_mostradas;
    QWidget* m_conteudo = nullptr;
};
