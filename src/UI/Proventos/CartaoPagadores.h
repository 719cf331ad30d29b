#pragma once

#include "Calculos/ProventosTela.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Componentes/ListaLinhas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantAnimation>

#include <array>
#include <optional>

class AjustesDesktop;
class BotaoAcao;
class CabecalhoSecao;
class CarteiraStore;
class NavegacaoJanela;
class QLabel;
class RotuloConceito;

// The payers' grid: a header ("Asset", "12 months", "Share of total" and the
// "on cost" term), then one row per payer with its class dot and name, the
// amount, the share and the yield on cost, each row followed by a divider.
// The first column takes the free width; the others fit their texts.
class ListaPagadores final : public ListaLinhas {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaPagadores)

public:
    static constexpr double alturaCabecalho = 26;
    static constexpr double alturaLinha = 32;
    static constexpr double espacoColunas = 10;
    static constexpr double recuo = 4; // the selection reaches this far past the grid

    // What a row shows.
    struct Textos {
        QString nome;
        std::optional<QString> classe;
        QString pago;
        QString parte; // "—" without a share
        QString yoc; // "—" without a yield on cost
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const ProventosTela::Pagador& pagador, const CarteiraStore& store, bool oculto);

    ListaPagadores(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    void definir(const QList<ProventosTela::Pagador>& pagadores);
    const QList<ProventosTela::Pagador>& pagadores() const { return m_pagadores; }
    const Textos& textosLinha(int i) const;
    // The columns' left edges and widths.
    const std::array<QRectF, 4>& colunas() const { return m_colunas; }
    RotuloConceito* rotuloYoc() const { return m_yoc; }

    QString textoLinha(int i) const override;
    bool selecionada(int i) const override;

protected:
    void desenharLinha(QPainter& p, int i, const QRectF& r) override;
    void desenharResto(QPainter& p, const QRectF& exposto) override;
    void clicada(int i) override;
    void acaoAcessivel(int i) override;
    QString dica(int i) const override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Preparada {
        TextoLinha nome;
        TextoLinha pago;
        TextoLinha parte;
        TextoLinha yoc;
    };
    void medir();
    const Preparada& preparada(int i);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    QList<ProventosTela::Pagador> m_pagadores;
    QList<Textos> m_textos;
    // Only the rows drawn are laid out, once each.
    QHash<int, Preparada> m_preparadas;
    std::array<double, 3> m_larguras {}; // columns 2 to 4
    std::array<QRectF, 4> m_colunas;
    std::array<TextoLinha, 3> m_cabecalho;
    RotuloConceito* m_yoc;
};

// The "Top payers" card: five payers, or all of them after "See all (n)"
// when there are six or more; a click shows the payer's dividends in the
// inspector (a click on the selected one clears it).
class CartaoPagadores final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoPagadores)

public:
    static constexpr int limite = 5;

    // The rows on show: all when `todos` or when there are fewer than six.
    static QList<ProventosTela::Pagador> visiveis(const QList<ProventosTela::Pagador>& todos, bool expandido);
    // "See all (7)" or "Show fewer"; none under six payers.
    static std::optional<QString> tituloBotao(qsizetype pagadores, bool expandido);

    CartaoPagadores(
        CarteiraStore& store, NavegacaoJanela& navegacao, const AjustesDesktop& desktop, QWidget* pai = nullptr);

    void definir();
    void selecaoMudou();

    bool expandido() const { return m_todos; }
    ListaPagadores* lista() const { return m_lista; }
    BotaoAcao* botao() const { return m_botao; }
    QLabel* vazio() const { return m_vazio; }

private:
    void alternar();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    const AjustesDesktop& m_desktop;
    QList<ProventosTela::Pagador> m_pagadores;
    bool m_todos = false;
    CabecalhoSecao* m_cabecalho;
    std::optional<QString> m_tituloBotao;
    BotaoAcao* m_botao = nullptr;
    ListaPagadores* m_lista;
    QLabel* m_nota;
    QLabel* m_vazio;
    QVariantAnimation m_animacao;
};
