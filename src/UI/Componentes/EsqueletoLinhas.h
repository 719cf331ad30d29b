#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>

// Placeholder rows while a list loads: each row the shapes of "PETR4", a
// company name, and three figures on the trailing side, drawn as redacted
// text. Read as "Loading".
class EsqueletoLinhas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EsqueletoLinhas)

public:
    static constexpr double margem = 20;
    static constexpr double espacoLinhas = 14;
    static constexpr double espacoItens = 16;

    explicit EsqueletoLinhas(int linhas, QWidget* pai = nullptr);

    static QString textoAcessivel(); // "Loading"
    // The second text of row `i`: "Petrobras PN" every third row from the
    // first, else "Banco do Brasil ON".
    static QString segundoTexto(int i);
    // The six texts of row `i`, in order.
    static std::array<QString, 6> textos(int i);

    // Where each text's shape goes in a stack `largura` wide, rows of
    // `altura`, each text as wide as `medir` says.
    template <class Medir>
    static QList<QRectF> formas(int linhas, double largura, double altura, Medir&& medir);

    int linhas() const { return m_linhas; }
    const QList<QRectF>& formasAtuais() const { return m_formas; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void preparar();
    double alturaLinha() const;

    int m_linhas;
    QList<QRectF> m_formas;
};

template <class Medir>
QList<QRectF> EsqueletoLinhas::formas(int linhas, double largura, double altura, Medir&& medir)
{
    QList<QRectF> r;
    for (int i = 0; i < linhas; ++i) {
        const std::array<QString, 6> t = textos(i);
        const double y = margem + i * (altura + espacoLinhas);
        // Leading: two texts in frames 80 and 140 wide.
        r.append(QRectF(margem, y, std::min(80.0, medir(i, 0, t[0])), altura));
        r.append(QRectF(margem + 80 + espacoItens, y, std::min(140.0, medir(i, 1, t[1])), altura));
        // Trailing: the three figures, right to left.
        double x = largura - margem;
        QList<QRectF> fim;
        for (int k = 5; k >= 3; --k) {
            const double w = medir(i, k, t[k]);
            x -= w;
            fim.prepend(QRectF(x, y, w, altura));
            x -= espacoItens;
        }
        r += fim;
    }
    return r;
}
