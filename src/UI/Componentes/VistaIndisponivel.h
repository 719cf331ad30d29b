#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The notice a page shows in place of content that is not there: a large
// kit symbol (`DovaSymbol`), a title, a description and a row of actions, centred.
class VistaIndisponivel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VistaIndisponivel)

public:
    VistaIndisponivel(
        const QString& simbolo, const QString& titulo, const QString& descricao, QWidget* pai = nullptr);

    // The texts of a search that found nothing: "No Results for “…”" (or
    // "No Results" without a text) and "Check the spelling or try a new search.".
    static QString tituloSemResultados(const QString& busca);
    static QString descricaoSemResultados();

    QLabel* titulo() const { return m_titulo; }
    QLabel* descricao() const { return m_descricao; }
    // Adds a button to the centred row of actions.
    void adicionarAcao(QWidget* acao);

private:
    QLabel* m_titulo;
    QLabel* m_descricao;
    QHBoxLayout* m_acoes;
};
