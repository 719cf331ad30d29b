#pragma once

#include "Calculos/ResumoDiaMeta.h"
#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Componentes/LinhaAlocacao.h"

#include <QList>
#include <QString>

#include <optional>

class BarraAlocacao;
class BotaoAcao;
class CabecalhoSecao;
class CarteiraStore;
class NavegacaoJanela;
class QLabel;

// The Overview's "Allocation" card: each class of the portfolio or of the
// account's allocation goal against that goal, or, without a goal, the plain
// allocation bar and an invitation to set one. A class row shows the class
// in the inspector; clicking it again clears the selection.
class AlocacaoComMeta final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlocacaoComMeta)

public:
    static QString ajuda(); // "Show the class in the inspector"
    static QString nota(); // "The mark is your account’s goal, the same as on iPhone."

    // A class's difference from its goal in points: "0", "+12", "−20" (U+2212).
    static QString diferenca(qint64 d);
    enum class CorDiferenca { acima, igual, abaixo };
    static CorDiferenca corDiferenca(qint64 d);
    // "Stocks: 62%, goal 50%".
    static QString acessivel(const ResumoDia::LinhaAlocacao& linha);
    // A class's row: what it shows, and its spacing (padded, the line
    // centred, the chosen row on the selection colour).
    static LinhaAlocacao::Modelo modelo(const ResumoDia::LinhaAlocacao& linha);
    static LinhaAlocacao::Medidas medidas();

    AlocacaoComMeta(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    CabecalhoSecao* cabecalho() const { return m_cabecalho; }
    QList<LinhaAlocacao*> linhas() const { return m_linhas; }
    QLabel* rotuloNota() const { return m_nota; }
    BarraAlocacao* barraSemMeta() const { return m_barra; }
    BotaoAcao* definirMeta() const { return m_definirMeta; }

    // The class the page's inspector context names, if any.
    static std::optional<QString> classeSelecionada(const NavegacaoJanela& navegacao);

private:
    void montar();
    void alternar(const QString& classe);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    CabecalhoSecao* m_cabecalho;
    QWidget* m_corpo = nullptr;
    QList<LinhaAlocacao*> m_linhas;
    QLabel* m_nota = nullptr;
    BarraAlocacao* m_barra = nullptr;
    BotaoAcao* m_definirMeta = nullptr;
    Adiado m_redesenho { this, [this] { montar(); } };
    // The class the rows show as selected: a change of context only builds
    // them anew when it changes that (not on the way to another page and back).
    std::optional<QString> m_classeMontada;
    Adiado m_selecao { this, [this] {
                          if (classeSelecionada(m_navegacao) != m_classeMontada)
                              montar();
                      } };
};
