#pragma once

#include "Calculos/Posicoes.h"
#include "Componentes/TextoLinha.h"
#include "Registros/Carteira.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class BarraProporcao;
class QVBoxLayout;

// One class row of the allocation bar: its dot, display name and weight,
// on the selection colour when it is the chosen class.
class LinhaClasse final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaClasse)

public:
    static constexpr double altura = 34;

    LinhaClasse(const TotalClasse& classe, bool selecionada, const std::optional<QString>& ajuda,
        QWidget* pai = nullptr);

    const QString& classe() const { return m_classe; }
    bool selecionada() const { return m_selecionada; }
    QString pesoTexto() const { return m_peso.texto(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    static constexpr double marca = 8;
    static constexpr double espaco = 8;
    static constexpr double espacoMinimo = 6;
    static constexpr double lados = 4;
    static constexpr double raio = 6;

    QString m_classe;
    bool m_selecionada;
    TextoLinha m_nome;
    TextoLinha m_peso;
};

// The portfolio's classes as a proportion bar over two columns of class
// rows with their weights, heaviest first. A click on a segment or a row
// hands the class to `escolher`; the caller keeps the choice and passes it
// back as `selecionada`.
class BarraAlocacao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraAlocacao)

public:
    BarraAlocacao(const CarteiraResposta& carteira, const std::optional<QString>& selecionada,
        const std::optional<QString>& ajuda, std::function<void(const QString&)> escolher,
        QWidget* pai = nullptr);

    void definir(const CarteiraResposta& carteira, const std::optional<QString>& selecionada);

    // Heaviest first; equal weights keep their order.
    static QList<TotalClasse> ordenar(QList<TotalClasse> classes);
    // How many of `n` classes the first column takes.
    static int naPrimeira(int n);
    // "Show only Stocks".
    static QString ajudaPadrao(const QString& classe);

    BarraProporcao* barra() const { return m_barra; }
    // The rows of each column, top to bottom.
    QList<LinhaClasse*> linhas(int coluna) const;

private:
    void montar(const CarteiraResposta& carteira);

    std::optional<QString> m_selecionada;
    std::optional<QString> m_ajuda;
    std::function<void(const QString&)> m_escolher;
    BarraProporcao* m_barra;
    QWidget* m_colunas[2];
    QVBoxLayout* m_layouts[2];
};
