#pragma once

#include "Api/FalhaServico.h"
#include "Componentes/Adiado.h"
#include "Folhas/ContextoFolhas.h"
#include "Folhas/GuardaEscritas.h"
#include "Navegacao/Folha.h"
#include "Navegacao/NavegacaoJanela.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class MolduraFolha;
class QVBoxLayout;
class QPushButton;

// A sheet of the main window: a dialog the page host opens window-modal for
// the navigation state's `folha`, on the sheet background (the card colour in
// the dark appearance, the window's own in the light one).
//
// Closing and handing over go through the navigation state and only while
// this very sheet is the one on show: a save that ends after its sheet was
// closed or replaced (by the user or another sheet) leaves whatever shows now
// alone. The window lock only hides the sheet it covers, which stays the one
// on show.
class DialogoFolha : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogoFolha)

public:
    const QString& id() const { return m_id; }

    // Not closed, and the navigation state still names this sheet (hidden
    // behind the window lock or not).
    bool emExibicao() const;

    // Closes this sheet (the navigation state's sheet becomes none) when it
    // is the one on show.
    void fechar();
    // Puts `proxima` in this sheet's place when it is the one on show.
    void entregar(const Folha& proxima);

    // The sheet background of a palette.
    static QColor fundo(const QPalette& paleta);

    // Dismisses the sheet (Cancel, Escape): the navigation state's sheet
    // becomes none when it still names this one.
    void reject() override;

    // A save of this sheet runs, and the text of the last one that failed.
    bool salvando() const { return m_salvando; }
    const std::optional<QString>& erro() const { return m_erro; }

protected:
    DialogoFolha(ContextoFolhas& contexto, const Folha& folha, QWidget* pai);

    // Draws the sheet's state; asked for with `pedirRender`, run once per
    // turn of the event loop.
    virtual void renderizar() = 0;
    void pedirRender() { m_render.pedir(); }

    // Runs one save of the write key `chave` (nothing while this sheet saves
    // or the key is busy): the sheet shows it as saving; a failure keeps it
    // open with the failure's text; success runs `concluir` with this sheet,
    // or with none when it was closed meanwhile (what the save must still do
    // then is the caller's: the sheet is gone).
    template <class T>
    void gravar(const QString& chave, const std::function<TarefaServico<T>()>& escrita,
        std::function<void(DialogoFolha* folha, const T& valor)> concluir);
    // The key is free for a save now.
    bool chaveLivre(const QString& chave) const { return m_ctx.escritas.livre(chave); }
    void definirErro(std::optional<QString> erro);

    // Whether Escape and the window's close button may dismiss it now.
    virtual bool podeDispensar() const { return true; }
    // Whether Escape is its Cancel now (a screen without Cancel has none).
    virtual bool escapeCancela() const { return podeDispensar(); }
    // A sheet of its own chrome keeps this width (the frame fixes its own).
    void definirLargura(int largura) { m_largura = largura; }
    // The form sheets' frame as the whole content: "Cancel" dismisses the
    // sheet.
    MolduraFolha* emMoldura(double largura);
    // The form's column in the frame's content: inset as the header, its
    // sections 14 apart. Its widget is the sections' parent.
    static QVBoxLayout* colunaForm(MolduraFolha* moldura);
    // Every push button but `padrao` stops taking Return for itself, so Return
    // reaches the default button (or nothing, while it is disabled).
    void ajustarBotoes(QPushButton* padrao);

    void done(int resultado) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;

    ContextoFolhas& m_ctx;

public:
    // The sheet is as wide as its content asks and as tall as that width
    // needs (wrapped texts included); the user does not resize it. Done when
    // it shows and whenever its layout settled a change.
    void ajustarTamanho();

private:
    QString m_id;
    int m_largura = 0;
    bool m_encerrada = false;
    bool m_salvando = false;
    std::optional<QString> m_erro;
    Adiado m_render { this, [this] { renderizar(); } };
};

template <class T>
void DialogoFolha::gravar(const QString& chave, const std::function<TarefaServico<T>()>& escrita,
    std::function<void(DialogoFolha* folha, const T& valor)> concluir)
{
    if (m_salvando || !m_ctx.escritas.livre(chave))
        return;
    m_salvando = true;
    m_erro.reset();
    pedirRender();
    // Continued from the navigation state, which outlives the sheet: a save
    // still ends its work after the sheet went.
    QPointer<DialogoFolha> folha(this);
    m_ctx.escritas.executar<T>(chave, escrita)
        .entao(&m_ctx.navegacao, [folha, concluir](const Resultado<T, FalhaServico>& r) {
            if (!r) {
                if (folha) {
                    folha->m_salvando = false;
                    folha->m_erro = r.erro().descricao();
                    folha->pedirRender();
                }
                return;
            }
            concluir(folha.data(), r.valor());
            if (folha) {
                folha->m_salvando = false;
                folha->pedirRender();
            }
        });
}
