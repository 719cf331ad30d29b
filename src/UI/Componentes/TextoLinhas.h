#pragma once

#include "Tokens/DovaTheme.h"

#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>

// A text wrapped at word boundaries onto at most `maxLinhas` lines (0: as
// many as it needs), the last one ending in an ellipsis when the text goes
// on (the whole text is then its tooltip). Laid out when first needed after
// its text, font or width changes (so a row made and then placed lays out
// once); painting only draws the lines,
// each shaped once (and kept for the next widget that draws it in that font:
// lists make their rows again as they scroll, and pages on every visit). Its colour is the widget's foreground role (primary text unless the
// caller sets another role) or the given token.
class TextoLinhas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoLinhas)

public:
    // The widest it asks to be: past it a text wraps (or is cut at its last line).
    static constexpr int larguraPreferidaMaxima = 560;

    TextoLinhas(const QString& texto, const QFont& fonte, int maxLinhas = 0, QWidget* pai = nullptr);

    void definirTexto(const QString& texto);
    void definirCor(std::optional<CorAdaptativa> cor);
    // Extra space between lines, in points.
    void definirEntrelinha(double entrelinha);
    // Lines start on the leading side unless told to end on the trailing one.
    void definirAlinhamento(Qt::Alignment alinhamento);

    const QString& texto() const { return m_texto; }
    int maxLinhas() const { return m_max; }
    // The lines as drawn now.
    const QStringList& linhasVisiveis() const;
    QColor cor() const;

    // The lines `texto` takes in `largura` with at most `maxLinhas` (0: no
    // limit); the last is elided when more text would follow it.
    static QStringList linhas(const QString& texto, const QFont& fonte, double largura, int maxLinhas);

    // A text measured word by word once, so breaking it at another width
    // costs only sums: rows that many of are laid out again at each resize.
    class Medida final {
    public:
        Medida() = default;
        Medida(const QString& texto, const QFont& fonte);

        const QString& texto() const { return m_texto; }
        const QFont& fonte() const { return m_fonte; }
        double larguraNatural() const { return m_total; }
        // As `TextoLinhas::linhas`; a line break in the text, or a word wider
        // than the room, falls back to the full layout.
        QStringList linhas(double largura, int maxLinhas) const;
        // How many lines it takes in `largura`, at most `maxLinhas` (0: no
        // limit), counted without writing them: a word too wide alone counts
        // the lines its width would fill.
        int contar(double largura, int maxLinhas) const;

    private:
        QString m_texto;
        QFont m_fonte;
        QStringList m_palavras;
        QList<double> m_larguras;
        double m_espaco = 0;
        double m_total = 0;
        bool m_simples = true; // no line break inside
    };

    // From a text already measured (in the font it is to be drawn in).
    TextoLinhas(const Medida& medida, int maxLinhas = 0, QWidget* pai = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the lines drawn at the width it has now leave text out.
    bool cortado() const;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaLinhas(qsizetype n) const;
    void preparar();
    // A text cut short says itself whole in the tooltip, unless the caller
    // set a tooltip of its own.
    void atualizarDica();

    QString m_texto;
    QFont m_fonte;
    Medida m_medida;
    int m_max;
    double m_entrelinha = 0;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
    std::optional<CorAdaptativa> m_cor;
    // Laid out lazily, for the width they were laid out at.
    mutable QStringList m_linhas;
    mutable QList<QStaticText> m_estaticos; // the lines ready to draw
    mutable bool m_linhasProntas = false;
    mutable int m_larguraLinhas = 0;
    // The height last asked for, and for which width.
    mutable std::pair<int, int> m_alturaPara { -1, 0 };
    mutable std::pair<int, bool> m_cortadoPara { -1, false };
    bool m_dicaPropria = true;
    bool m_mudandoDica = false;
};
