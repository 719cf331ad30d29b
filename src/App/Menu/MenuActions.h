#pragma once

#include "Ajustes/AjustesApp.h"
#include "Calculos/FiltroDecisao.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AcessoJanela;
class Bloqueio;
class CarteiraResposta;
class CarteiraStore;
class Exportacao;
class NavegacaoJanela;
class Preferencias;
class QAction;
class QWidget;

// The target of the main menu's commands. Each time a menu opens (and after
// every change of what the rules read) it decides which commands are
// enabled, which page carries the check mark and what the inspector command
// is called; every command checks its rule again when it runs, since a
// shortcut fires from the enabled state Qt last stored. Holds no state of
// its own: each command reads the store, the navigation, the preferences,
// the lock and the main window as they are.
class MenuActions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuActions)

public:
    enum class Comando {
        // The application's own commands.
        openSettings,
        sobre,
        abrirJanela,
        novoAtivo,
        registrar,
        importar,
        metas,
        atualizar,
        buscar,
        alternarInspector,
        exportar,
        remover,
        irParaPagina,
        ocultarValores,
        // The platform's standard commands, sent to the window or the
        // widget with the keyboard focus.
        ocultarApp,
        sair,
        fecharJanela,
        desfazer,
        refazer,
        recortar,
        copiar,
        colar,
        selecionarTudo,
        alternarBarraLateral,
        minimizar,
        zoom,
    };

    struct Ambiente {
        CarteiraStore& store;
        NavegacaoJanela& navegacao;
        Preferencias& preferencias;
        Bloqueio& bloqueio;
        AcessoJanela& janela;
        Exportacao& exportacao;
        AbrirAjustes abrirAjustes;
        // Whether the desktop has no tray: hiding the program then minimises
        // its windows, since nothing could bring a hidden one back.
        std::function<bool()> semBandeja = {};
    };

    explicit MenuActions(Ambiente ambiente, QObject* pai = nullptr);
    ~MenuActions() override;

    // Makes `acao` one of this target's items: triggering it runs the
    // command after checking its rule again.
    void ligar(QAction* acao, Comando comando);
    std::optional<Comando> comando(const QAction* acao) const;

    // Sets the item's enabled state (and its check mark or title where the
    // rules say) and returns whether it is enabled. An item that is not one
    // of this target's is disabled.
    bool validateMenuItem(QAction* acao) const;
    // Validates every item now.
    void validarTodos();

    // Runs the command of `acao` when its rule allows it now.
    void executar(QAction* acao);

    // The commands.
    void openSettings();
    void sobre();
    void abrirJanela();
    void novoAtivo();
    void registrar();
    void importar();
    void metas();
    void atualizar();
    void buscar();
    void alternarInspector();
    void exportar();
    void remover();
    void irParaPagina(const QAction* item);
    void ocultarValores();

    // The inspector and sidebar commands' titles.
    static QString tituloMostrarInspector(); // "Show Inspector"
    static QString tituloOcultarInspector(); // "Hide Inspector"
    static QString tituloMostrarBarraLateral(); // "Show Sidebar"
    static QString tituloOcultarBarraLateral(); // "Hide Sidebar"

    // Whether an editing command (undo, redo, cut, copy, paste, select all)
    // has something to act on in the widget with the keyboard focus: text to
    // undo, a selection to cut or copy, a clipboard to paste into an editable
    // field. False for any other command and without a focused widget.
    static bool edicaoPossivel(Comando comando, const QWidget* foco, bool textoNaAreaDeTransferencia);

    // The positions export: the rows the window's filters show, largest
    // value first, ";"-separated (each cell written by `Planilha`), ending
    // with a line feed.
    static QString textoCarteira(const CarteiraResposta& carteira, const std::optional<QString>& classe,
        const QString& busca, std::optional<FiltroDecisao> decisao, bool oculto);

private:
    bool permitido(Comando comando) const;
    void rodar(Comando comando, QAction* acao);
    void agendarValidacao();
    bool janelaVisivel() const;

    void acompanharFoco(QWidget* foco);

    Ambiente m_ambiente;
    QHash<QAction*, Comando> m_itens;
    bool m_validacaoAgendada = false;
    // What the editing commands read in the focused widget.
    QList<QMetaObject::Connection> m_ligacoesFoco;
};
