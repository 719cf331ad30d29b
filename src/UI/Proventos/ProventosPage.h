#pragma once

#include "Componentes/Adiado.h"
#include "Navegacao/Contexto.h"

#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class BarrasProventos;
class CabecalhoProventos;
class CarteiraStore;
class CartaoEventos;
class CartaoPagadores;
class Exportacao;
class LadoALado;
class NavegacaoJanela;
class Padroes;
class PorClasse;
class QVBoxLayout;
class TabelaAnual;

// The Dividends page's scrolling area. It takes the keyboard focus (on a
// click anywhere in it that no control takes) without drawing a ring: the
// arrow keys step the selection through the payers, or through the months
// when a month is selected, and Escape clears it.
class RolagemProventos final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RolagemProventos)

public:
    explicit RolagemProventos(QWidget* pai = nullptr);

Q_SIGNALS:
    void mover(int passo);
    void limpar();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// The Dividends page: the store's dividends as a header with the income
// goal, the monthly bars with the split by class, the top payers beside the
// events, and the year table; or, before the first answer, placeholder rows
// (or the load's error with "Try Again"), and "No dividends yet" for an
// answer without events. It loads nothing itself but the retry.
class ProventosPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProventosPage)

public:
    enum class Estado { carregando, erro, vazio, conteudo };
    static Estado estado(const CarteiraStore& store);

    // The arrow keys' rule: from a month, the month `passo` away; from
    // anything else, the next (or previous) payer of `pagadores`, clamped to
    // the list, starting before the first (after the last) when no listed
    // payer is selected. None: nothing changes.
    static std::optional<ContextoInspector> mover(
        const std::optional<ContextoInspector>& atual, const QStringList& pagadores, int passo);

    // `exportacao` may be null (the export button is then disabled).
    ProventosPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, const AjustesDesktop& desktop,
        Exportacao* exportacao, QWidget* pai = nullptr);

    Estado estadoAtual() const { return m_estado; }
    // The state's view (the scrolling area for the content).
    QWidget* corpo() const { return m_corpo; }
    RolagemProventos* rolagem() const { return m_rolagem; }
    CabecalhoProventos* cabecalho() const { return m_cabecalho; }
    BarrasProventos* barras() const { return m_barras; }
    PorClasse* porClasse() const { return m_porClasse; }
    CartaoPagadores* pagadores() const { return m_pagadores; }
    CartaoEventos* eventos() const { return m_eventos; }
    LadoALado* metades() const { return m_metades; }
    TabelaAnual* tabela() const { return m_tabela; }

    // What the arrow keys do, as the page's keys give it.
    void moverSelecao(int passo);

private:
    void renderizar();
    // The scrolling area and its content, still to be handed to it.
    QWidget* montarConteudo();
    void selecaoMudou();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    const AjustesDesktop& m_desktop;
    Exportacao* m_exportacao;
    QVBoxLayout* m_coluna;
    Estado m_estado = Estado::carregando;
    std::optional<QString> m_erroMostrado;
    bool m_comBotao = false;
    QWidget* m_corpo = nullptr;
    RolagemProventos* m_rolagem = nullptr;
    CabecalhoProventos* m_cabecalho = nullptr;
    BarrasProventos* m_barras = nullptr;
    PorClasse* m_porClasse = nullptr;
    CartaoPagadores* m_pagadores = nullptr;
    CartaoEventos* m_eventos = nullptr;
    LadoALado* m_metades = nullptr;
    TabelaAnual* m_tabela = nullptr;
    Adiado m_render;
    Adiado m_selecao;
    Adiado m_busca;
    Adiado m_ano;
};
