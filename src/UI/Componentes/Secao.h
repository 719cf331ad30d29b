#pragma once

#include "Componentes/Cartao.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BotaoAcao;
class QLabel;

// The action of a card header: a title and what it does.
struct AcaoSecao {
    QString titulo;
    std::function<void()> executar;
};

// A card's header row: the title on the leading side and, on the trailing
// side, the action (which hides the detail) or else the detail text in
// `rotulo`, secondary, with fixed-width digits. Both sit on the title's
// baseline, at least 8 points apart.
class CabecalhoSecao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CabecalhoSecao)

public:
    CabecalhoSecao(const QString& titulo, const std::optional<QString>& detalhe,
        const std::optional<AcaoSecao>& acao, const QFont& fonte, QWidget* pai = nullptr);

    QLabel* titulo() const { return m_titulo; }
    // The detail label, or null when there is none or an action hides it.
    QLabel* detalhe() const { return m_detalhe; }
    BotaoAcao* acao() const { return m_acao; }

    // Changes the detail text (a count that follows the data).
    void definirDetalhe(const std::optional<QString>& detalhe);

    // Where the two sides go: tops that put both baselines on one line.
    struct Posicoes {
        int topoTitulo;
        int topoLateral;
        int altura;
    };
    static Posicoes alinhar(int ascendenteTitulo, int alturaTitulo, int ascendenteLateral, int alturaLateral);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    static constexpr int espacoMinimo = 8;

    QWidget* lateral() const;
    int ascendenteLateral() const;
    Posicoes posicoes() const;
    void posicionar();

    QLabel* m_titulo;
    QLabel* m_detalhe = nullptr;
    BotaoAcao* m_acao = nullptr;
};

// A titled card: the header (in `tituloCartao`) and then the content, 14
// points apart, inside a card of `padding`.
class Secao final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Secao)

public:
    Secao(const QString& titulo, const std::optional<QString>& detalhe = std::nullopt,
        const std::optional<AcaoSecao>& acao = std::nullopt, double padding = 20, QWidget* pai = nullptr);

    CabecalhoSecao* cabecalho() const { return m_cabecalho; }
    // Adds a piece of content below what is there.
    void adicionar(QWidget* widget, int esticar = 0);

private:
    CabecalhoSecao* m_cabecalho;
};
