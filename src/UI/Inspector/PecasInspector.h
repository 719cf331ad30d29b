#pragma once

#include "Componentes/RotuloQuebrado.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Small pieces every panel of the inspector column uses.

// Takes a view out of its window now and deletes it on a later turn: the
// click that replaced it may still be running inside it.
void descartar(QWidget* w);

// The title of a section of the column: its text in `tituloCartao`, read as
// a heading, wrapping within the column. It has no spacing or colour of its
// own.
class TituloSecao final : public RotuloQuebrado {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TituloSecao)

public:
    explicit TituloSecao(const QString& texto, QWidget* pai = nullptr);
};

// Plain text in a font and, optionally, a colour token, kept in that token
// when the appearance changes; wraps when asked, inside a word too long for
// the column. Server text is never read as markup.
class Rotulo final : public RotuloQuebrado {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Rotulo)

public:
    enum class Estilo { primario, secundario, terciario };

    Rotulo(const QString& texto, const QFont& fonte, Estilo estilo = Estilo::primario, bool quebra = false,
        QWidget* pai = nullptr);

    // Draws the text in a token instead of the foreground style.
    void definirCor(const CorAdaptativa& cor);

protected:
    void changeEvent(QEvent* evento) override;

private:
    void aplicarCor();

    Estilo m_estilo;
    std::optional<CorAdaptativa> m_cor;
    bool m_aplicando = false;
};

// The clear button of a panel: the filled circle with a cross, in the
// tertiary style (secondary while the pointer is over it), with no bezel.
class BotaoLimpar final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoLimpar)

public:
    static constexpr int lado = 16;

    static QString dica(); // "Clear selection (Esc)"
    static QString nomeFalado(); // "Clear selection"

    explicit BotaoLimpar(QWidget* pai = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The explanation panels' pieces (concepts and decision filters).
namespace Explicacao {

QString textoAviso(); // "Information, not a recommendation."
QString tituloRegra(); // "The rule"

// A titled text block: the title in `rotulo`, semibold, secondary, over the
// text in `base` (in `corTexto` when given), wrapped, never cut; read as one
// element.
QWidget* bloco(const QString& titulo, const QString& texto, std::optional<CorAdaptativa> corTexto,
    QWidget* pai = nullptr);
// "The rule" over its lines in `legenda`, secondary (each after "• " when
// `marcadores`), then the disclaimer in the tertiary style, 4 points lower.
QWidget* regra(const QStringList& linhas, bool marcadores, QWidget* pai = nullptr);

} // namespace Explicacao
