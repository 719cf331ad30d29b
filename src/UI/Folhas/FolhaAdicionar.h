#pragma once

#include "Folhas/DialogoFolha.h"
#include "Formularios/Cadastro.h"

class CampoData;
class DovaToggle;
class MolduraFolha;
class QComboBox;
class QLineEdit;
class SecaoForm;

// Registers a position that is not traded on the exchange: fixed income, a
// fund, another asset with an annual rate, or crypto. One section of fields
// per kind; the first problem shows once the user changed something.
class FolhaAdicionar final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaAdicionar)

public:
    FolhaAdicionar(ContextoFolhas& contexto, const Folha& folha, TipoCadastro tipoInicial, QWidget* pai = nullptr);

    const Cadastro& cadastro() const { return m_cadastro; }
    bool editou() const { return m_editou; }
    MolduraFolha* moldura() const { return m_moldura; }

    // The label and placeholder of the rate for an index code.
    static QString rotuloTaxa(const QString& indexador);
    static QString exemploTaxa(const QString& indexador);
    // "Identifier: …" under the fixed-income fields; none while it is empty.
    static std::optional<QString> rodapeRendaFixa(const Cadastro& cadastro);

    void salvar();

protected:
    void renderizar() override;

private:
    // Applies a change the user made.
    void mudar(const std::function<void(Cadastro&)>& mudanca);
    QString chaveEscrita() const;

    void montarRendaFixa();
    void montarFundos();
    void montarOutros();
    void montarCripto();
    QLineEdit* campo(const char* nome, const QString& exemplo, QString Cadastro::*texto);
    CampoData* data(const char* nome, QDateTime Cadastro::*data, bool ateHoje);

    Cadastro m_cadastro;
    bool m_editou = false;
    MolduraFolha* m_moldura;
    SecaoForm* m_secao;
    QLineEdit* m_taxa = nullptr;
    QWidget* m_linhaTaxa = nullptr;
    QWidget* m_linhaVencimento = nullptr;
};
