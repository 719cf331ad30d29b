#pragma once

#include "Folhas/DialogoFolha.h"
#include "Registros/Carteira.h"
#include "Registros/Composicao.h"
#include "Registros/Metas.h"
#include "Store/RascunhoAlocacao.h"

#include <QMap>

class BotaoAcao;
class CaixaSomaMetas;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class SeletorSegmentado;
class LinhaSimbolo;

// The rules of the goals sheet, apart from its widgets.
namespace RegrasMetas {

// Today's share of each class: the Net worth page's composition when it has
// lines, else the portfolio's own whole percentages; a repeated class counts
// once (the first).
QMap<QString, double> hoje(const std::optional<ComposicaoCarteira>& composicao, const CarteiraResposta& carteira);
// The account already has the goal of this tab.
bool temMeta(AbaMetas aba, const std::optional<MetasCarteira>& metas, std::optional<double> metaPatrimonio);
// Save is possible: an amount above 0, or an allocation adding up to 100.
bool podeSalvar(AbaMetas aba, const QString& textoPatrimonio, const QString& textoRenda, const RascunhoAlocacao& rascunho);
// A class's goal after the slider moved to `valor`, or after the field was
// committed with `valor`: whole, at most 100; none (removed) below 1.
std::optional<qint64> valorDoSlider(double valor);
std::optional<qint64> valorDoCampo(const QString& texto, const QLocale& local);
// "Sum: 97%" and what it means.
struct Soma {
    QString texto;
    QString detalhe;
    bool certa = false;
    bool operator==(const Soma&) const = default;
};
Soma soma(qint64 soma);
// The draft's classes that have no row (outside the fixed list).
QStringList classesDesconhecidas(const RascunhoAlocacao& rascunho);
// The tabs whose typed goal differs from what the sheet opened with.
struct Rascunhos {
    QString patrimonio;
    QString renda;
    RascunhoAlocacao alocacao;
};
QList<AbaMetas> abasMudadas(const Rascunhos& inicio, const Rascunhos& agora);
QString tituloAba(AbaMetas aba);

} // namespace RegrasMetas

// The account's three goals, one per tab: net worth, allocation by class and
// monthly income. Save or Remove writes the visible tab's goal alone.
class FolhaMetas final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaMetas)

public:
    FolhaMetas(ContextoFolhas& contexto, const Folha& folha, AbaMetas abaInicial, QWidget* pai = nullptr);

    AbaMetas aba() const { return m_aba; }
    const RegrasMetas::Rascunhos& rascunhos() const { return m_agora; }
    bool mostrarTodas() const { return m_mostrarTodas; }

    void definirAba(AbaMetas aba);
    void definirMeta(const QString& classe, std::optional<qint64> valor);
    void salvar();
    void remover();

protected:
    void renderizar() override;

private:
    QMap<QString, double> hoje() const;
    void montarGrade(const QStringList& classes, const QMap<QString, double>& hoje);
    void gravarMeta(const std::function<TarefaServico<Vazio>()>& escrita);

    AbaMetas m_aba = AbaMetas::patrimonio;
    RegrasMetas::Rascunhos m_inicio;
    RegrasMetas::Rascunhos m_agora;
    bool m_mostrarTodas = false;

    SeletorSegmentado* m_abas;
    QWidget* m_telaPatrimonio;
    QWidget* m_telaAlocacao;
    QWidget* m_telaRenda;
    QLineEdit* m_patrimonio;
    QLineEdit* m_renda;
    QLabel* m_projecao;
    QLabel* m_mediaRenda;
    QWidget* m_grade;
    QGridLayout* m_linhasGrade;
    QStringList m_classesNaGrade;
    QMap<QString, QSlider*> m_sliders;
    QMap<QString, QLineEdit*> m_campos;
    BotaoAcao* m_deHoje;
    BotaoAcao* m_outras;
    CaixaSomaMetas* m_soma;
    LinhaSimbolo* m_desconhecidas;
    LinhaSimbolo* m_outrasAbas;
    LinhaSimbolo* m_erro;
    QPushButton* m_remover;
    QWidget* m_progresso;
    QPushButton* m_cancelar;
    QPushButton* m_salvar;
};
