#pragma once

#include "Tokens/DovaTheme.h"

#include <QLabel>
#include <QList>

#include <optional>

class QLayout;

// A text of the Net worth page's cards: plain text (it may come from the
// server) in a type style, in the primary, secondary or tertiary text colour
// of its palette or in a token's colour, on one line or wrapping over as many lines
// as it needs. A line that does not fit ends in an ellipsis.
class TextoCartao final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoCartao)

public:
    enum class Tom { primario, secundario, terciario };

    TextoCartao(const QString& texto, const QFont& fonte, Tom tom, bool quebrar, QWidget* pai = nullptr);
    TextoCartao(const QString& texto, const QFont& fonte, const CorAdaptativa& cor, bool quebrar,
        QWidget* pai = nullptr);

    // A token's colour, or none for the tone's.
    void definirCor(std::optional<CorAdaptativa> cor);
    std::optional<CorAdaptativa> cor() const { return m_cor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int largura) const override;

protected:
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void aplicarCor();

    bool m_terciario = false;
    std::optional<CorAdaptativa> m_cor;
    // The last heights measured, for the text and font they were measured
    // with: a layout asks for the same few widths many times.
    mutable QList<std::pair<int, int>> m_alturas;
    mutable std::optional<QSize> m_ideal;
    mutable QString m_textoMedido;
    mutable QFont m_fonteMedida;
    // Forgets what was measured when the text or the font changed.
    void conferirMedidas() const;
};

// Removes and deletes everything a layout holds, nested layouts included.
void esvaziar(QLayout* layout);
