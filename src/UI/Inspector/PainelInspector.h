#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/MargensPainel.h"
#include "Inspector/ServicosInspector.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BotaoLimpar;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of the inspector's panels: a 1-point strip over a scrolling
// column, 22 points in from the sides and 20 from the top and bottom, whose
// items stand 22 points apart: first the header (the title in bold
// `tituloCartao`, read as a heading, the optional subtitle in `rotulo`,
// secondary, and on the trailing side the optional clear button), then each
// piece of the body. Escape inside the panel does what the clear button does.
class PainelInspector : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelInspector)

public:
    static constexpr int margemLados = MargensPainel::lados;
    static constexpr int margemTopo = MargensPainel::topo;
    static constexpr int espaco = 22;

    explicit PainelInspector(QWidget* pai = nullptr);
    // A column with its own spacing, and without the header when the panel
    // draws its own (the asset and article panels).
    PainelInspector(bool cabecalho, int espacoItens, QWidget* pai = nullptr);

    // The header; without `limpar` there is no clear button (and Escape does
    // nothing here).
    void definirCabecalho(
        const QString& titulo, const std::optional<QString>& subtitulo, std::function<void()> limpar);

    // Removes every piece of the body.
    void limparConteudo();
    // Adds a piece below the others.
    void adicionar(QWidget* peca);
    // Two pieces as one item of the column, `espaco` points apart (a line
    // that belongs closely under the one before).
    void adicionarJuntos(QWidget* primeira, QWidget* segunda, int espaco);

    QLabel* rotuloTitulo() const { return m_titulo; }
    QLabel* rotuloSubtitulo() const { return m_subtitulo; }
    // Null when the panel has no clear action.
    BotaoLimpar* botaoLimpar() const;
    QScrollArea* rolagem() const { return m_rolagem; }
    // The body's pieces, in order.
    QList<QWidget*> pecas() const;

private:
    QScrollArea* m_rolagem;
    QWidget* m_coluna;
    QVBoxLayout* m_layout;
    QLabel* m_titulo;
    QLabel* m_subtitulo;
    BotaoLimpar* m_limpar;
    std::function<void()> m_acaoLimpar;
    QList<QWidget*> m_pecas;
};

// A panel that follows what it reads: each signal given to `seguir` lays its
// body out again (`atualizar`) once on a later turn, however many fire.
class PainelVivo : public PainelInspector {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelVivo)

public:
    template <class Emissor, class Sinal> void seguir(const Emissor* emissor, Sinal sinal)
    {
        connect(emissor, sinal, this, [this] { m_redesenho.pedir(); });
    }

protected:
    PainelVivo(const ServicosInspector& servicos, bool cabecalho, int espacoItens, QWidget* pai);

    virtual void atualizar() = 0;

    ServicosInspector m_servicos;

private:
    Adiado m_redesenho;
};
