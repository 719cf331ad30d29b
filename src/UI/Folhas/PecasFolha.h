#pragma once

#include "Tokens/DovaTheme.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QProgressBar;
class QVBoxLayout;

// The pieces the sheets are drawn with: labels in a token's colour, a line
// with a symbol, the grouped form and its controls. Every text that may come
// from a file or the server is plain text.
namespace PecasFolha {

// A label of plain text in `fonte`, in the secondary colour when asked.
QLabel* rotulo(const QString& texto, const QFont& fonte, bool secundario, QWidget* pai);

// Lets a label wrap over as many lines as its width needs: its height then
// follows that width, and its minimum is not the tall one of a narrow label.
void quebrar(QLabel* rotulo);

// A small busy indicator (the desktop's own, indeterminate).
QProgressBar* indicador(const QString& nomeAcessivel, QWidget* pai);

} // namespace PecasFolha

// A plain-text label in a colour token, redrawn when the appearance changes.
class RotuloCor final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RotuloCor)

public:
    RotuloCor(const QString& texto, const CorAdaptativa& cor, QWidget* pai = nullptr);

    void definirCor(const CorAdaptativa& cor);
    const CorAdaptativa& corToken() const { return m_cor; }

private:
    CorAdaptativa m_cor;
};

// A symbol of the kit followed by wrapping text, both in one colour (the
// secondary colour without a token): the warnings and notes of the sheets.
class LinhaSimbolo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaSimbolo)

public:
    LinhaSimbolo(const QString& simbolo, const QString& texto, const QFont& fonte,
        std::optional<CorAdaptativa> cor, QWidget* pai = nullptr);
    // The symbol in `corSimbolo`, the text in the primary colour (notices).
    LinhaSimbolo(const QString& simbolo, const CorAdaptativa& corSimbolo, const QString& texto,
        const QFont& fonte, QWidget* pai = nullptr);

    QString texto() const;
    void definirTexto(const QString& texto);
    QLabel* rotulo() const { return m_texto; }

private:
    void montar(const QString& simbolo, double lado, std::optional<CorAdaptativa> corSimbolo);
    QLabel* m_texto;
};

// One section of a grouped form: rows of a label and a control on a rounded
// surface, a hairline between rows, and an optional footer under it.
class SecaoForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecaoForm)

public:
    explicit SecaoForm(QWidget* pai = nullptr);

    // A row: `rotulo` leading, `controle` trailing. Answers the row, to hide
    // it with its control.
    QWidget* linha(const QString& rotulo, QWidget* controle);
    // A row of its own content (a text, a control alone).
    QWidget* linha(QWidget* conteudo);
    // The footer under the surface (absent: none).
    void definirRodape(const std::optional<QString>& texto, bool monoespacado = false);
    QLabel* rodape() const { return m_rodape; }
    // The label of a row made by `linha(rotulo, controle)`.
    static QLabel* rotuloDe(QWidget* linha);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void pintarSuperficie();

    QWidget* m_superficie;
    QVBoxLayout* m_linhas;
    QLabel* m_rodape;
    QList<QLabel*> m_rotulos;
};

// A date picker of the day only, in São Paulo time, that tells the user's own
// changes apart from the sheet's: `editada` fires only for the user's.
class CampoData final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampoData)

public:
    explicit CampoData(QWidget* pai = nullptr);

    QDate dia() const;
    void definirDia(QDate dia);
    // The last day that can be picked (none: any).
    void definirMaximo(std::optional<QDate> maximo);
    QDateEdit* editor() const { return m_editor; }

    // The instant the forms keep for a picked day: its first moment in São
    // Paulo, which is never later than now when the day is not in the future.
    static QDateTime instante(QDate dia);

Q_SIGNALS:
    void editada(QDate dia);

private:
    QDateEdit* m_editor;
    bool m_programa = false;
};

// A row of radio buttons laid out horizontally with its label before them;
// `escolhido` fires only for clicks.
class GrupoRadio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GrupoRadio)

public:
    GrupoRadio(const QString& rotulo, const QStringList& opcoes, QWidget* pai = nullptr);

    int indice() const;
    void definirIndice(int indice);
    QList<QAbstractButton*> botoes() const;

Q_SIGNALS:
    void escolhido(int indice);

private:
    QButtonGroup* m_grupo;
};

namespace PecasFolha {

// A text field of the grouped forms: the placeholder shown as given, the
// text at the trailing edge.
QLineEdit* campoTexto(const QString& nome, const QString& exemplo, QWidget* pai);

// A menu of values, each shown by its text.
QComboBox* escolha(const QString& nome, const QList<std::pair<QString, QString>>& itens, QWidget* pai);
// Selects the item of `valor` (adding one that shows the value itself when
// the list lacks it).
void escolherValor(QComboBox* caixa, const QString& valor);

} // namespace PecasFolha
