#pragma once

#include "Enderecos/DovaAbridor.h"
#include "Registros/AssuntoContato.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class CarteiraStore;
class DovaBotao;
class DovaPicker;
class DovaSection;
class LinhaLink;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TextoEstado;

// The settings' Support pane: the support chat and e-mail, a message form
// that sends a subject and a text to the maker (only in the account mode;
// signed out and in the demo everything shows but sending stays off), and
// the program's documents.
class SupportSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupportSettingsPane)

public:
    static constexpr qsizetype limite = 2000;

    // `abrir` opens the links (web addresses and the support e-mail).
    SupportSettingsPane(CarteiraStore& store, DovaAbridor abrir, QWidget* pai = nullptr);

    // Whether a message can be sent: not blank, and at most 2000
    // user-perceived characters once spaces and line breaks around it go.
    static bool mensagemValida(const QString& mensagem);
    // "n/2000", counting the message as typed.
    static QString contador(const QString& mensagem);
    // A document's detail: its host and path, without scheme, port, query
    // or fragment.
    static QString detalhe(const QUrl& endereco);

    // "Send Message"; nothing unless the account mode, no send running and
    // a valid message.
    void enviar();

    bool enviando() const { return m_enviando; }
    const std::optional<QString>& resultado() const { return m_resultado; }
    bool erro() const { return m_erro; }

    QList<LinhaLink*> links() const { return m_links; }
    DovaPicker* seletorAssunto() const { return m_assunto; }
    QPlainTextEdit* editor() const { return m_editor; }
    TextoEstado* textoContador() const { return m_contador; }
    DovaBotao* botaoEnviar() const { return m_enviar; }
    QLabel* rodapeFormulario() const { return m_rodape; }

private:
    void atualizar();
    void definirResultado(std::optional<QString> resultado, bool erro);

    CarteiraStore& m_store;
    QList<LinhaLink*> m_links;
    DovaPicker* m_assunto;
    QPlainTextEdit* m_editor;
    TextoEstado* m_contador;
    QProgressBar* m_indicador;
    DovaBotao* m_enviar;
    TextoEstado* m_textoResultado;
    QLabel* m_rodape;
    bool m_enviando = false;
    std::optional<QString> m_resultado;
    bool m_erro = false;
};
