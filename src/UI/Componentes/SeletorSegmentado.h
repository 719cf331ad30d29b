#pragma once

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/TextoLinha.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

// A row of mutually exclusive choices on one track: the chosen segment
// raised on the card colour, the others flat. It keeps its ideal size (each
// segment as wide as its title and its padding). Each segment is a checkable
// button read as a radio button under the picker's accessible name; the
// arrow keys move the choice, Tab enters and leaves the picker.
class SeletorSegmentado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeletorSegmentado)

public:
    struct Opcao {
        QString valor;
        QString titulo;
    };

    SeletorSegmentado(const QString& rotulo, QList<Opcao> opcoes, const QString& atual,
        TamanhoControle tamanho = TamanhoControle::regular, QWidget* pai = nullptr);

    // The chosen value; an unknown value chooses nothing.
    QString atual() const;
    // Chooses without signalling.
    void definirAtual(const QString& valor);
    // Chooses none of the options, without signalling (a stored value that
    // names none of them).
    void limparEscolha();
    QList<QAbstractButton*> segmentos() const;
    // Spreads over the whole width it is given, its segments equally wide
    // (a picker across a narrow column); it then narrows down to segments
    // as wide as the widest title with a little padding.
    void preencherLargura();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user chose another value.
    void escolhido(const QString& valor);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QList<QAbstractButton*> m_segmentos;
    double m_altura;
    bool m_preencher = false;
};
