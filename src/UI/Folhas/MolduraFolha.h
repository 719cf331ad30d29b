#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class BotaoPrincipal;
class IconeSimbolo;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class RotuloCor;

// The frame of the form sheets: a header (title, optional subtitle), the
// sheet's own content, one message line and the button row (progress,
// "Cancel", the confirm button). It keeps no state: the sheet sets every value
// each time its own state changes.
class MolduraFolha final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MolduraFolha)

public:
    MolduraFolha(double largura, QWidget* pai = nullptr);

    // What the message line says: the save's failure (with the warning
    // symbol), else the problem once it may be shown, else one blank so the
    // line keeps its height.
    struct Mensagem {
        QString texto;
        bool erro = false;
        bool operator==(const Mensagem&) const = default;
    };
    static Mensagem mensagem(
        const std::optional<QString>& problema, bool mostrarProblema, const std::optional<QString>& erroServidor);

    struct Estado {
        QString titulo;
        std::optional<QString> subtitulo;
        std::optional<QString> problema;
        bool mostrarProblema = false;
        QString rotuloConfirmar;
        bool salvando = false;
        std::optional<QString> erroServidor;
        bool mostrarCancelar = true;
        bool cancelarHabilitado = true;
    };
    void definir(const Estado& estado);

    // The sheet's own content goes here.
    QVBoxLayout* conteudo() const { return m_conteudo; }

    BotaoPrincipal* confirmar() const { return m_confirmar; }
    QPushButton* cancelar() const { return m_cancelar; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* subtitulo() const { return m_subtitulo; }
    QLabel* linhaMensagem() const;
    bool mostraErro() const;
    QProgressBar* progresso() const { return m_progresso; }

Q_SIGNALS:
    void confirmado();
    void cancelado();

private:
    QLabel* m_titulo;
    QLabel* m_subtitulo;
    QVBoxLayout* m_conteudo;
    IconeSimbolo* m_icone;
    RotuloCor* m_mensagem;
    QProgressBar* m_progresso;
    QPushButton* m_cancelar;
    BotaoPrincipal* m_confirmar;
};
