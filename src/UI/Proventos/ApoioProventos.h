#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QString>

class QWidget;

// Small pieces the Dividends page's cards share.
namespace ApoioProventos {

// A label that remembers the heights it gave for the last few widths: a
// wrapped label lays its text out again for every question, and one layout
// pass asks it many times.
class Rotulo final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Rotulo)

public:
    explicit Rotulo(const QString& texto, QWidget* pai = nullptr) : QLabel(texto, pai) { }
    int heightForWidth(int largura) const override;

private:
    struct Altura {
        int largura;
        int altura;
        QString texto;
        QFont fonte;
        QMargins margens;
        int margem;
        int recuo;
        bool quebra;
    };
    mutable QList<Altura> m_alturas;
};

// "—": a figure that cannot be formed.
QString travessao();

// A plain-text label in the secondary text colour.
QLabel* rotuloSecundario(const QString& texto, const QFont& fonte, QWidget* pai);

// A card title in `tituloCartao`, read as a heading.
QLabel* titulo(const QString& texto, QWidget* pai);

} // namespace ApoioProventos
