#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <QVariant>

class QMenu;
class QPainter;
class QRectF;

// The kit's compact picker: a pill with the current choice's title and an
// up-and-down chevron that opens a menu of the options, the current one
// checked. Values are compared with ==; the options keep their order.
class DovaPicker final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaPicker)

public:
    struct Opcao {
        QVariant valor;
        QString titulo;
        bool operator==(const Opcao&) const = default;
    };

    static constexpr int altura = 28;
    static constexpr int margemHorizontal = 12;
    static constexpr int espacoChevron = 6;
    static constexpr int ladoChevron = 10;

    DovaPicker(QList<Opcao> opcoes, QVariant selecao, QWidget* pai = nullptr);

    // The title of the first option whose value equals `valor`; empty when
    // none does.
    static QString label(const QVariant& valor, const QList<Opcao>& opcoes);

    const QList<Opcao>& opcoes() const { return m_opcoes; }
    const QVariant& selecao() const { return m_selecao; }
    // Sets what is shown without signalling a choice.
    void definirSelecao(const QVariant& valor);
    QString tituloAtual() const { return label(m_selecao, m_opcoes); }

    // The pill without its title, in `area`: its fill and border (the
    // accent while `foco`), and the chevron at its trailing end. The
    // application style draws combo boxes with it, so both look alike.
    static void pintarPilula(QPainter& p, const QRectF& area, const QPalette& paleta, bool foco);
    // Where the title goes in a pill of `area`.
    static QRectF areaTitulo(const QRectF& area);

    // The menu as it is about to be shown (tests choose through it).
    QMenu* menuOpcoes() const { return m_menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user chose an option (also the one already chosen).
    void escolhido(const QVariant& valor);

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    void montarMenu();
    QFont fonteTexto() const;

    QList<Opcao> m_opcoes;
    QVariant m_selecao;
    QMenu* m_menu;
};
