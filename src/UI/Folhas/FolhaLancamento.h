#pragma once

#include "Folhas/DialogoFolha.h"
#include "Formularios/Lancamentos.h"

class CampoData;
class MolduraFolha;
class QLabel;
class QLineEdit;

// Corrects one recorded purchase or sale: quantity, price, day and note (not
// its direction). The edit goes to the service and the whole portfolio is
// loaded again before the sheet closes.
class FolhaLancamento final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaLancamento)

public:
    FolhaLancamento(ContextoFolhas& contexto, const Folha& folha, QString ticker, Lancamento original,
        QWidget* pai = nullptr);

    MolduraFolha* moldura() const { return m_moldura; }

    // The form's problem: a purchase without a ceiling, so only the quantity,
    // price and day are checked.
    static std::optional<QString> problema(const QString& quantidade, const QString& preco, const QDateTime& data,
        const QDateTime& agora);
    // The transaction to send. A number left as filled keeps the original's
    // full value; a note of blanks is none, any other note goes as typed.
    struct Campos {
        QString quantidade;
        QString preco;
        QDateTime data;
        QString observacao;
    };
    static Lancamento corrigido(const Lancamento& original, const Campos& preenchidos, const Campos& atuais);
    static Campos preencher(const Lancamento& original, const QDateTime& agora);

    void salvar();

protected:
    void renderizar() override;

private:
    QString m_ticker;
    Lancamento m_original;
    Campos m_preenchidos;
    Campos m_campos;
    MolduraFolha* m_moldura;
    QLabel* m_total;
};
