#pragma once

#include "Tokens/DovaTheme.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// A text wrapped at word boundaries onto at most `maxLinhas` lines (0: as
// many as it needs), the last one ending in an ellipsis when the text goes
// on. Laid out when its text, font or width changes; painting only draws the
// lines. Its colour is the widget's foreground role (primary text unless the
// caller sets another role) or the given token.
class TextoLinhas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoLinhas)

public:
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
    const QStringList& linhasVisiveis() const { return m_linhas; }
    QColor cor() const;

    // The lines `texto` takes in `largura` with at most `maxLinhas` (0: no
    // limit); the last is elided when more text would follow it.
    static QStringList linhas(const QString& texto, const QFont& fonte, double largura, int maxLinhas);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaLinhas(qsizetype n) const;
    void preparar();

    QString m_texto;
    QFont m_fonte;
    int m_max;
    double m_entrelinha = 0;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
    std::optional<CorAdaptativa> m_cor;
    QStringList m_linhas;
};
