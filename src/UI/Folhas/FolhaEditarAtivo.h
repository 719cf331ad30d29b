#pragma once

#include "Folhas/DialogoFolha.h"
#include "Formularios/Cadastro.h"

class MolduraFolha;
class SecaoForm;

// Changes the registration of a position that is not traded on the exchange;
// exchange assets change only through purchases and sales, and the sheet
// says so. The form starts from the position as it was when the sheet
// opened; problems show at once.
class FolhaEditarAtivo final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaEditarAtivo)

public:
    FolhaEditarAtivo(ContextoFolhas& contexto, const Folha& folha, const Ativo& ativo, QWidget* pai = nullptr);

    const EdicaoCadastro& edicao() const { return m_edicao; }
    MolduraFolha* moldura() const { return m_moldura; }

    // "Edit …" with the position's name where it has one of its own.
    static QString titulo(const std::optional<Ativo>& ativo, const QString& ticker);

    void salvar();

protected:
    void renderizar() override;

private:
    void mudar(const std::function<void(EdicaoCadastro&)>& mudanca);
    QWidget* campo(const char* nome, QString EdicaoCadastro::*texto);

    Ativo m_ativo; // as it was when the sheet opened
    EdicaoCadastro m_preenchida;
    EdicaoCadastro m_edicao;
    MolduraFolha* m_moldura;
    SecaoForm* m_secao;
    QWidget* m_linhaVencimento = nullptr;
};
