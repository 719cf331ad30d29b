#pragma once

#include "Folhas/TextosImportacao.h"

#include <QList>
#include <QString>
#include <QWidget>

class QListView;
class QStandardItemModel;
class QToolButton;
class QLabel;

// The preview's rows box: every line of the statement with its class mark,
// ticker, name, amount and the plan's effect, 33 points a row on a rounded
// card that scrolls past six rows. Rows are drawn, not built as widgets, so
// a hundred lines cost one paint of what shows.
class ListaPreviaImportacao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaPreviaImportacao)

public:
    struct Linha {
        QString ticker;
        QString nome;
        QString quantia;
        QString classe; // normalised, for the mark
        bool rendaFixa = false;
        TextosImportacao::Etiqueta etiqueta;
        QString dica;
        bool operator==(const Linha&) const = default;
    };

    explicit ListaPreviaImportacao(QWidget* pai = nullptr);

    // The rows of a preview against its plan.
    static QList<Linha> linhas(const PreviaImportacao& previa, const PlanoImportacao& plano, bool oculto);

    void definir(const QList<Linha>& linhas);
    const QList<Linha>& linhasMostradas() const { return m_linhas; }
    QListView* vista() const { return m_vista; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QList<Linha> m_linhas;
    QListView* m_vista;
    QStandardItemModel* m_modelo;
};

// A group closed at first: its title with a disclosure arrow; opened, the
// rows' texts under it, one a line, wrapping.
class GrupoRecolhivel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GrupoRecolhivel)

public:
    explicit GrupoRecolhivel(QWidget* pai = nullptr);

    void definir(const QString& titulo, const QStringList& linhas);
    bool aberto() const;
    void abrir(bool aberto);
    QString titulo() const;
    // The text shown while open.
    QString texto() const;

private:
    void mostrar();

    QToolButton* m_titulo;
    QLabel* m_texto;
    QStringList m_linhas;
};
