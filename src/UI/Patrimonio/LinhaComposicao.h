#pragma once

#include "Componentes/TextoLinha.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A row of the composition cards under a row divider: the item's name on
// the leading side (at most two lines, the second cut with an ellipsis) with
// an optional detail line under it, and on the trailing side the figure
// (semibold) and an optional second figure (secondary), on the name's first
// baseline, in `rotulo`, 7 points above and below. It formats nothing: the
// caller passes finished texts. Read as one element; with an action the
// whole row is a button.
class LinhaComposicao final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaComposicao)

public:
    static constexpr double margem = 7;
    static constexpr double espaco = 6;

    LinhaComposicao(const QString& titulo, const QString& valor, const std::optional<QString>& complemento,
        const std::optional<QString>& detalhe, std::function<void()> acao = nullptr, QWidget* pai = nullptr);

    // The title's lines in `largura`: at most two, the second elided.
    static QStringList linhasTitulo(const QString& titulo, const QFont& fonte, double largura);
    // What assistive technology reads: the texts joined by ", ".
    static QString acessivel(const QString& titulo, const QString& valor, const std::optional<QString>& complemento,
        const std::optional<QString>& detalhe);

    const QStringList& linhasVisiveis() const { return m_linhas; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double larguraDireita() const;
    double altura(const QStringList& linhas) const;

    QString m_titulo;
    TextoLinha m_valor;
    std::optional<TextoLinha> m_complemento;
    std::optional<TextoLinha> m_detalhe;
    std::function<void()> m_acao;
    QStringList m_linhas;
    mutable QList<std::pair<int, int>> m_alturas; // width to height, measured
};
