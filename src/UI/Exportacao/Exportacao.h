#pragma once

#include <QString>

#include <functional>
#include <optional>

class NavegacaoJanela;
class QWidget;

// Asks the user where to save a file. Answers once: the chosen path, or
// none when the user cancelled. Tests answer it themselves.
class PerguntaSalvar {
public:
    using Resposta = std::function<void(const std::optional<QString>& caminho)>;

    virtual ~PerguntaSalvar() = default;
    // `janela` (may be null) is the window the question belongs to.
    virtual void perguntar(QWidget* janela, const QString& nomeSugerido, Resposta resposta) = 0;
};

// The system's save dialog for comma-separated text: window-modal on the
// given window, else application-modal; folders can be created; the name
// suggested in the documents folder.
class PerguntaSalvarDialogo final : public PerguntaSalvar {
public:
    void perguntar(QWidget* janela, const QString& nomeSugerido, Resposta resposta) override;
};

// Saves an exported text where the user chooses: the UTF-8 byte-order mark
// and the text in UTF-8, written atomically. A write that fails is reported
// as the navigation's action error; cancelling writes nothing.
class Exportacao final {
public:
    // `janela` gives the main window when it exists (else null).
    Exportacao(PerguntaSalvar& pergunta, NavegacaoJanela& navegacao, std::function<QWidget*()> janela);

    void salvar(const QString& texto, const QString& nome);

    // Writes the file; the error's description when it could not.
    static std::optional<QString> gravar(const QString& caminho, const QString& texto);

private:
    PerguntaSalvar& m_pergunta;
    NavegacaoJanela& m_navegacao;
    std::function<QWidget*()> m_janela;
};
