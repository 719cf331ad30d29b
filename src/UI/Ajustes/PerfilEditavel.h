#pragma once

#include <QWidget>

#include <optional>

class CarteiraStore;
class DovaBotao;
class DovaSection;
class QLabel;
class QLineEdit;
class QProgressBar;
class TextoEstado;
struct PerfilConta;

// The signed-in account's profile: name, contact e-mail and phone (masked as
// typed), saved to the account through the store. The fields take the
// stored profile each time the section shows and whenever the store's
// profile changes; Save is on while they differ from it.
class PerfilEditavel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PerfilEditavel)

public:
    explicit PerfilEditavel(CarteiraStore& store, QWidget* pai = nullptr);

    // Copies the stored profile into the fields (what was typed gives way).
    void preencher();
    // Whether the fields differ from the stored profile: the name as typed,
    // the e-mail against the contact address, the phone by its digits.
    bool mudou() const;
    // Checks and sends the fields; nothing while a save runs.
    void salvar();

    // Clearing a stored name or contact address is refused: the text of the
    // refusal when these fields would do it.
    static std::optional<QString> recusa(
        const QString& nome, const QString& email, const std::optional<PerfilConta>& perfil);

    bool salvando() const { return m_salvando; }
    const std::optional<QString>& aviso() const { return m_aviso; }
    bool erro() const { return m_erro; }

    DovaSection* secao() const { return m_secao; }
    QLineEdit* campoNome() const { return m_nome; }
    QLineEdit* campoEmail() const { return m_email; }
    QLineEdit* campoTelefone() const { return m_telefone; }
    DovaBotao* botaoSalvar() const { return m_salvar; }
    QLabel* rodape() const { return m_rodape; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void definirAviso(std::optional<QString> aviso, bool erro);
    void definirSalvando(bool salvando);
    void atualizar();

    CarteiraStore& m_store;
    DovaSection* m_secao;
    QLineEdit* m_nome;
    QLineEdit* m_email;
    QLineEdit* m_telefone;
    TextoEstado* m_textoAviso;
    QProgressBar* m_indicador;
    DovaBotao* m_salvar;
    QLabel* m_rodape;
    bool m_salvando = false;
    std::optional<QString> m_aviso;
    bool m_erro = false;
};
