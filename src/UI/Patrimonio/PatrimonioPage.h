#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Preparavel.h"
#include "Componentes/TarefaChaveada.h"

#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class CarteiraStore;
class CartaoComparacao;
class CartaoEvolucao;
class CartaoIsentometro;
class CartaoMetaPatrimonio;
class ComposicaoView;
class NavegacaoJanela;
class PalcoPatrimonio;
class PatrimonioDados;
class QVBoxLayout;
class TabelaRentabilidade;

// The loaded Net worth page: its sections in one scrolling column (those
// below the first screen built once that screen is painted), the two
// loads of the page data under their keys while it is on screen, and the
// keys that select months (arrows) and clear the selection (Escape).
class PaginaPatrimonio final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaginaPatrimonio)

public:
    PaginaPatrimonio(CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);
    ~PaginaPatrimonio() override;

    QString chaveEvolucao() const;
    QString chaveComposicao() const;
    const TarefaChaveada& tarefaEvolucao() const { return m_evolucao; }
    const TarefaChaveada& tarefaComposicao() const { return m_composicao; }

    PalcoPatrimonio* palco() const { return m_palco; }
    CartaoEvolucao* evolucao() const { return m_cartaoEvolucao; }
    CartaoMetaPatrimonio* meta() const { return m_meta; }
    ComposicaoView* composicao() const { return m_cartaoComposicao; }
    TabelaRentabilidade* tabela() const { return m_tabela; }
    CartaoComparacao* comparacao() const { return m_comparacao; }
    CartaoIsentometro* isentometro() const { return m_isentometro; }

    // Out of sight, what the first showing would start: the sections below
    // the first screen, the two loads and the exemption card's.
    void preparar();
    // Ahead of the first load: the sections below the first screen only.
    void adiantar() { construirResto(); }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void acompanharCargas();
    void iniciarCargas();
    void mover(int passo);
    void construirResto();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    PatrimonioDados& m_dados;
    TarefaChaveada m_evolucao;
    TarefaChaveada m_composicao;
    PalcoPatrimonio* m_palco;
    CartaoEvolucao* m_cartaoEvolucao;
    CartaoMetaPatrimonio* m_meta;
    QVBoxLayout* m_coluna;
    bool m_restoPedido = false;
    // Built a turn after the rest; null until then.
    ComposicaoView* m_cartaoComposicao = nullptr;
    TabelaRentabilidade* m_tabela = nullptr;
    CartaoComparacao* m_comparacao = nullptr;
    CartaoIsentometro* m_isentometro = nullptr;
    Adiado m_cargas { this, [this] { acompanharCargas(); } };
};

// The Net worth page: the loaded page when the store holds a portfolio with
// positions; the empty-portfolio notice when it holds none; the store's
// error with a retry when its first load failed; placeholder rows while the
// first load runs.
class PatrimonioPage final : public QWidget, public Preparavel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PatrimonioPage)

public:
    enum class Estado { carregada, vazia, erro, esqueleto };

    PatrimonioPage(CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);

    static Estado estado(bool temDados, bool temAtivos, bool temErro);

    Estado estadoAtual() const { return m_estado.value_or(Estado::esqueleto); }
    // The loaded page, while it is the one shown.
    PaginaPatrimonio* pagina() const { return m_pagina; }

    // The loaded page's preparation (nothing in the other states).
    bool prepararPasso() override;
    void adiantar() override;

private:
    void renderizar();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    PatrimonioDados& m_dados;
    const AjustesDesktop& m_desktop;
    std::optional<Estado> m_estado;
    std::optional<QString> m_mensagem;
    QWidget* m_atual = nullptr;
    PaginaPatrimonio* m_pagina = nullptr;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
