#pragma once

#include "Janela/AcessoJanela.h"
#include "Janela/ServicosJanela.h"

#include <memory>

class MainWindowController;

// The main window as the menus, the tray and the start-up reach it: the
// window's controller, with its columns, toolbar and search behind the few
// calls they make.
class JanelaAplicacao final : public AcessoJanela {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaAplicacao)

public:
    explicit JanelaAplicacao(ServicosJanela servicos, QObject* pai = nullptr);
    ~JanelaAplicacao() override;

    void show(std::optional<Pagina> pagina = std::nullopt) override;
    QWidget* window() const override;
    bool temInspector() const override;
    bool inspectorRecolhido() const override;
    void alternarInspector() override;
    bool barraLateralRecolhida() const override;
    void alternarBarraLateral() override;
    bool buscar() override;
    void novoAtivo() override;
    void registrar() override;
    void prepararPaginas() override;
    void adiantarPaginas() override;

    MainWindowController& controller() const { return *m_controller; }

private:
    std::unique_ptr<MainWindowController> m_controller;
    bool m_preparar = false;
};
