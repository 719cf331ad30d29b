#pragma once

#include <QWidget>

class BotaoPrincipal;
class NavegacaoJanela;
class VistaIndisponivel;

// The notice of a loaded portfolio with no positions: "No assets yet", what
// to add, and "Add Asset…" (Return presses it), which opens the asset search
// through the navigation state.
class VazioCarteira final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VazioCarteira)

public:
    explicit VazioCarteira(NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    static QString titulo(); // "No assets yet"
    static QString
    descricao(); // "Add stocks, REITs, fixed income, funds or crypto to follow your portfolio here."
    static QString textoBotao(); // "Add Asset…"

    BotaoPrincipal* botao() const { return m_botao; }
    VistaIndisponivel* vista() const { return m_vista; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void adicionar();

    NavegacaoJanela& m_navegacao;
    VistaIndisponivel* m_vista;
    BotaoPrincipal* m_botao;
};
