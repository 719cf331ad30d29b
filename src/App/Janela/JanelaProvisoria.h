#pragma once

#include "Janela/AcessoJanela.h"

#include <QPointer>

class Bloqueio;
class NavegacaoJanela;
class QLabel;
class QMainWindow;

// STAND-IN for the main window until its controller exists: a plain window
// titled with the page on show, naming the page, that hides when closed and
// locks as the real one does.
class JanelaProvisoria final : public AcessoJanela {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaProvisoria)

public:
    JanelaProvisoria(NavegacaoJanela& navegacao, Bloqueio& bloqueio, QObject* pai = nullptr);
    ~JanelaProvisoria() override;

    void show(std::optional<Pagina> pagina = std::nullopt) override;
    QWidget* window() const override;
    bool temInspector() const override { return false; }
    bool inspectorRecolhido() const override { return true; }
    void alternarInspector() override { }
    void alternarBarraLateral() override { }
    bool buscar() override { return false; }
    void novoAtivo() override;
    void registrar() override;

private:
    void atualizar();

    NavegacaoJanela& m_navegacao;
    Bloqueio& m_bloqueio;
    QPointer<QMainWindow> m_janela;
    QLabel* m_texto = nullptr;
};
