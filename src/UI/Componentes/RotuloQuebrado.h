#pragma once

#include "Componentes/TextoLinhas.h"

#include <QLabel>

// A label of plain text that, when it wraps, never asks for the width of a
// word longer than a dozen characters' room (a name or a code from the
// server with no space in it): such a text breaks at words and inside the
// long word, and its height holds the lines it draws. Texts of ordinary
// words, and texts that do not wrap, are drawn, laid out and selected as by
// a plain label.
class RotuloQuebrado : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RotuloQuebrado)

public:
    explicit RotuloQuebrado(const QString& texto = QString(), QWidget* pai = nullptr);

    // Whether it breaks lines itself (it wraps and holds a word too long).
    bool quebraPropria() const;
    // The lines it draws at a width, when it breaks them itself.
    QStringList linhas(int largura) const;

    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void medir() const;
    // The room for text inside the margins.
    int larguraTexto(int largura) const;
    int alturaDe(int linhas) const;

    mutable TextoLinhas::Medida m_medida;
    mutable double m_maiorPalavra = 0;
    mutable bool m_propria = false;
    mutable bool m_medido = false;
    mutable QString m_textoMedido;
    mutable QFont m_fonteMedida;
    // The lines last broken, for a text width (-1: none yet for this text).
    mutable QStringList m_linhas;
    mutable int m_larguraLinhas = -1;
};
