#pragma once

#include "Calculos/ResumoDiaMeta.h"
#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <optional>

class BarraAlocacao;
class BotaoAcao;
class CabecalhoSecao;
class CarteiraStore;
class NavegacaoJanela;
class QLabel;

// One class against its allocation goal: its dot and name, the current
// share, the goal and the difference in points, over a bar of the share
// with a mark at the goal. Read as "Stocks: 62%, goal 50%".
class LinhaAlocacaoMeta final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaAlocacaoMeta)

public:
    static constexpr double lados = 4;
    static constexpr double topo = 2;
    static constexpr double espaco = 6;
    static constexpr double espacoBarra = 5;
    static constexpr double alturaBarra = 14;
    static constexpr double alturaTrilho = 8;
    static constexpr double larguraMarca = 2;
    static constexpr double larguraDiferenca = 22;
    static constexpr double ponto = 8;

    // The share's capsule and the goal mark's left edge in a bar `largura` wide.
    struct Barra {
        double larguraAtual = 0;
        double xMarca = 0;
        bool operator==(const Barra&) const = default;
    };
    static Barra barra(int atual, qint64 meta, double largura);
    // "0", "+12", "−20" (U+2212).
    static QString diferenca(qint64 d);
    enum class CorDiferenca { acima, igual, abaixo };
    static CorDiferenca corDiferenca(qint64 d);
    // "Stocks: 62%, goal 50%".
    static QString acessivel(const ResumoDia::LinhaAlocacao& linha);

    LinhaAlocacaoMeta(const ResumoDia::LinhaAlocacao& linha, bool selecionada, QWidget* pai = nullptr);

    const ResumoDia::LinhaAlocacao& linha() const { return m_linha; }
    bool selecionada() const { return m_selecionada; }
    QString textoDiferenca() const { return m_diferenca.texto(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaTexto() const;

    ResumoDia::LinhaAlocacao m_linha;
    bool m_selecionada;
    TextoLinha m_nome;
    TextoLinha m_atual;
    TextoLinha m_meta;
    TextoLinha m_diferenca;
};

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

    AlocacaoComMeta(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    CabecalhoSecao* cabecalho() const { return m_cabecalho; }
    QList<LinhaAlocacaoMeta*> linhas() const { return m_linhas; }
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
    QList<LinhaAlocacaoMeta*> m_linhas;
    QLabel* m_nota = nullptr;
    BarraAlocacao* m_barra = nullptr;
    BotaoAcao* m_definirMeta = nullptr;
    Adiado m_redesenho { this, [this] { montar(); } };
};
