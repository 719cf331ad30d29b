/*
 * Runs a dialog with three tabs where the user edits a net worth goal, a percentage per class and
 * a monthly income goal, then saves or removes the one on the visible tab. What is typed lives in
 * the draft m_agora, while m_inicio keeps the values the dialog opened with. Each edit changes the
 * draft and asks for a render, and renderizar copies the draft and the store's data back into the
 * widgets. The free functions of RegrasMetas touch no widget and decide what can be saved, shown
 * or warned about. Writes go through gravarMeta, which closes the dialog when they succeed.
 */
#include "Folhas/FolhaMetas.h"

#include "Calculos/Posicoes.h"

#include "Calculos/Resumo.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Divisores.h"
#include "Componentes/MarcaClasse.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/SeletorSegmentado.h"
#include "Folhas/PecasFolha.h"
#include "Formato/Formato.h"
#include "Formato/NumeroBR.h"
#include "Formato/Privacidade.h"
#include "Patrimonio/PatrimonioDados.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/CorSemantica.h"
#include "Tema/Tipo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace RegrasMetas {

// The two sources are never mixed: a single line in the composition is enough to leave the
// portfolio's own percentages unread.
QMap<QString, double> hoje(const std::optional<ComposicaoCarteira>& composicao, const CarteiraResposta& carteira)
{
    QMap<QString, double> r;
    if (composicao && composicao->alocacao && !composicao->alocacao->linhas.isEmpty()) {
        // A plain insert would overwrite, so the contains test is what keeps the first line: a
        // class listed with 30 and then with 10 stays at 30.
        for (const auto& l : composicao->alocacao->linhas)
            if (!r.contains(l.classe))
                r.insert(l.classe, l.atual);
        return r;
    }
    for (const auto& l : Resumo::alocacao(carteira))
        if (!r.contains(l.classe))
            r.insert(l.classe, double(l.pct));
    return r;
}

// Reads what the account has stored, not what is typed, and decides whether Remove Goal shows. An
// allocation without classes counts as no goal. For the amounts it is enough that a value is
// present, whatever its size.
bool temMeta(AbaMetas aba, const std::optional<MetasCarteira>& metas, std::optional<double> metaPatrimonio)
{
    switch (aba.caso()) {
    case AbaMetas::patrimonio:
        return metaPatrimonio.has_value();
    case AbaMetas::alocacao:
        return metas && !metas->alocacao.isEmpty();
    case AbaMetas::renda:
        return metas && metas->renda_mensal.has_value();
    }
    return false;
}

// Looks only at the input of the given tab, so unreadable text on another tab doesn't block this
// one. It serves both the enabled state of the Save button and the guard at the top of salvar.
bool podeSalvar(AbaMetas aba, const QString& textoPatrimonio, const QString& textoRenda, const RascunhoAlocacao& rascunho)
{
    // Text that can't be read gives no value and fails in the same way as 0 or a negative amount.
    const auto positivo = [](const QString& t) {
        const std::optional<double> v = NumeroBR::ler(t);
        return v && *v > 0;
    };
    switch (aba.caso()) {
    case AbaMetas::patrimonio:
        return positivo(textoPatrimonio);
    case AbaMetas::alocacao:
        // Compared as whole numbers with no tolerance: 99 and 101 both fail.
        return rascunho.soma() == 100;
    case AbaMetas::renda:
        return positivo(textoRenda);
    }
    return false;
}

// Rounds first and applies the limits afterwards: 0.4 becomes 0 and gives none, 0.5 becomes 1, and
// 100.7 becomes 101 and is cut to 100.
std::optional<qint64> valorDoSlider(double valor)
{
    // NaN has to leave here: it would pass the test below 1, since comparisons with NaN are false,
    // and then reach the conversion to an integer, which is undefined for it. Infinity gives none
    // as well, instead of being cut to 100.
    if (!std::isfinite(valor))
        return std::nullopt;
    const double inteiro = std::round(valor); // halves away from zero
    if (inteiro < 1)
        return std::nullopt;
    // The cut to 100 comes before the conversion, so a huge double never overflows qint64.
    return qint64(std::min(inteiro, 100.0));
}

// Empty or unreadable text gives none, just like "0", and definirMeta takes none as removing the
// class's goal. "250" gives 100. The locale has to be the one the field's text was written with,
// or digit grouping could be misread.
std::optional<qint64> valorDoCampo(const QString& texto, const QLocale& local)
{
    bool ok = false;
    const qlonglong v = local.toLongLong(texto.trimmed(), &ok);
    if (!ok || v < 1)
        return std::nullopt;
    return std::min<qint64>(v, 100);
}

// Builds the texts of the sum box. A sum of 97 gives "3 points missing" and 104 gives "4 points
// over"; exactly 100 sets certa, which picks the colour of the box.
Soma soma(qint64 s)
{
    Soma r;
    r.certa = s == 100;
    r.texto = QStringLiteral("Sum: %1").arg(Formato::percentual(double(s), 0, false));
    if (s == 100)
        r.detalhe = QStringLiteral("With another sum, Save is disabled and the difference shows here.");
    else if (s < 100)
        r.detalhe = QStringLiteral("%1 points missing").arg(100 - s);
    else
        r.detalhe = QStringLiteral("%1 points over").arg(s - 100);
    return r;
}

// Compares the stored keys, not the names on screen. The result follows the key order of the map,
// so the warning built from it keeps a steady order.
QStringList classesDesconhecidas(const RascunhoAlocacao& rascunho)
{
    QStringList fora;
    for (auto it = rascunho.valores.begin(); it != rascunho.valores.end(); ++it)
        if (!CarteiraStore::classesAlocacao().contains(it.key()))
            fora.append(it.key());
    return fora;
}

// Amounts are compared as text, not as numbers: "1000" against an initial "1.000" counts as a
// change, and typing the initial text again undoes it. The fixed order of the tests is also the
// order in which the note in renderizar names the tabs.
QList<AbaMetas> abasMudadas(const Rascunhos& inicio, const Rascunhos& agora)
{
    QList<AbaMetas> abas;
    if (inicio.patrimonio != agora.patrimonio)
        abas.append(AbaMetas::patrimonio);
    if (inicio.alocacao != agora.alocacao)
        abas.append(AbaMetas::alocacao);
    if (inicio.renda != agora.renda)
        abas.append(AbaMetas::renda);
    return abas;
}

// Shared by the tab selector and the note about unsaved tabs, so both use the same words.
QString tituloAba(AbaMetas aba)
{
    switch (aba.caso()) {
    case AbaMetas::patrimonio:
        return QStringLiteral("Net Worth");
    case AbaMetas::alocacao:
        return QStringLiteral("Allocation");
    case AbaMetas::renda:
        return QStringLiteral("Income");
    }
    return QString();
}

} // namespace RegrasMetas

// The sum of the allocation goal on a rounded box tinted by whether it adds
// up to 100.
class CaixaSomaMetas final : public QWidget {
public:
    // Both labels stay empty until definir is called. The detail has the stretch, so it wraps
    // within the width the sum leaves, and the sum keeps to the top when the detail takes several
    // lines.
    explicit CaixaSomaMetas(QWidget* pai) : QWidget(pai)
    {
        setObjectName(QStringLiteral("soma"));
        m_soma = new RotuloCor(QString(), CarteiraTheme::ganho(), this);
        m_soma->setObjectName(QStringLiteral("texto"));
        m_soma->setFont(Tipo::fonte(Tipo::Estilo::base, Tipo::Peso::semibold));
        m_detalhe = PecasFolha::rotulo(QString(), Tipo::base(), true, this);
        m_detalhe->setObjectName(QStringLiteral("detalhe"));
        PecasFolha::quebrar(m_detalhe);
        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(12, 8, 12, 8);
        linha->setSpacing(8);
        linha->addWidget(m_soma, 0, Qt::AlignTop);
        linha->addWidget(m_detalhe, 1);
    }

    // Keeps the colour in m_cor because paintEvent needs it later. The update call matters:
    // changing the labels repaints only them, and the tinted background belongs to this widget.
    void definir(const RegrasMetas::Soma& s)
    {
        m_cor = s.certa ? CarteiraTheme::ganho() : CarteiraTheme::alerta();
        m_soma->definirCor(m_cor);
        m_soma->setText(s.texto);
        m_detalhe->setText(s.detalhe);
        setAccessibleName(s.texto + QStringLiteral(". ") + s.detalhe);
        update();
    }

protected:
    // The colour is resolved against this widget at every paint rather than kept as a ready value,
    // then laid at 12% opacity under the labels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(PrimeiroPlano::comOpacidade(m_cor.em(*this), 0.12));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    RotuloCor* m_soma;
    QLabel* m_detalhe;
    CorAdaptativa m_cor = CarteiraTheme::alerta();
};

namespace {

// Makes the input shared by the net worth and income tabs. The caller still has to set its text
// and connect its signals. The spoken name is needed because the visible "R$" is a separate label;
// the parent owns the field.
QLineEdit* campoMeta(const QString& nome, const QString& exemplo, int largura, const QString& falado, QWidget* pai)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(nome);
    c->setPlaceholderText(exemplo);
    c->setFixedWidth(largura);
    c->setFont(Tipo::tituloCartao());
    c->setAccessibleName(falado);
    return c;
}

} // namespace

// Builds all three tabs at once in one column, and renderizar shows one of them. The order
// matters: the drafts are seeded first because the fields take their text from them, and the first
// render comes last because it touches nearly every widget made here.
FolhaMetas::FolhaMetas(ContextoFolhas& contexto, const Folha& folha, AbaMetas abaInicial, QWidget* pai)
    : DialogoFolha(contexto, folha, pai), m_aba(abaInicial)
{
    setObjectName(QStringLiteral("folha.metas"));
    setAccessibleName(QStringLiteral("Goals"));
    setWindowTitle(QStringLiteral("Goals"));
    // Seeded once, from the store as it is now; later changes of the goals
    // don't overwrite what the user types.
    m_inicio.patrimonio = NumeroBR::campo(contexto.store.metaPatrimonio(), 0);
    // The goals may be absent from the store; then the allocation and income drafts start from no
    // value.
    const std::optional<MetasCarteira>& metas = contexto.store.metas();
    m_inicio.alocacao = RascunhoAlocacao(metas ? std::optional(metas->alocacao) : std::nullopt);
    m_inicio.renda = NumeroBR::campo(metas ? metas->renda_mensal : std::nullopt, 0);
    // m_inicio isn't written again after this copy, so abasMudadas always compares with the state
    // at opening, even when the store's goals change meanwhile.
    m_agora = m_inicio;

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 20, 20, 20);
    coluna->setSpacing(14);
    // Without this the layout would impose its own minimum size on the dialog; the width is set by
    // definirLargura further down.
    coluna->setSizeConstraint(QLayout::SetNoConstraint);
    auto* titulo = PecasFolha::rotulo(QStringLiteral("Goals"), Tipo::tituloCartao(), false, this);
    titulo->setObjectName(QStringLiteral("titulo"));
    coluna->addWidget(titulo);
    QList<SeletorSegmentado::Opcao> abas;
    for (AbaMetas a : AbaMetas::todos())
        abas.append({ a.rawValue(), RegrasMetas::tituloAba(a) });
    m_abas = new SeletorSegmentado(QStringLiteral("Goal"), abas, m_aba.rawValue(), TamanhoControle::regular, this);
    m_abas->setObjectName(QStringLiteral("abas"));
    // The selector reports the chosen tab as a string, and one that matches no tab is ignored.
    connect(m_abas, &SeletorSegmentado::escolhido, this, [this](const QString& valor) {
        if (std::optional<AbaMetas> aba = AbaMetas::deRawValue(valor))
            definirAba(*aba);
    });
    coluna->addWidget(m_abas, 0, Qt::AlignLeft);

    // Net worth.
    m_telaPatrimonio = new QWidget(this);
    m_telaPatrimonio->setObjectName(QStringLiteral("telaPatrimonio"));
    {
        auto* t = new QVBoxLayout(m_telaPatrimonio);
        t->setContentsMargins(0, 0, 0, 0);
        t->setSpacing(10);
        auto* explica = PecasFolha::rotulo(QStringLiteral("How much you want to reach. The app shows when you get there "
                                                          "at your current pace. Saved to your account, same as on "
                                                          "iPhone."),
            Tipo::rotulo(), true, m_telaPatrimonio);
        PecasFolha::quebrar(explica);
        t->addWidget(explica);
        auto* linha = new QHBoxLayout;
        linha->setSpacing(8);
        linha->addWidget(PecasFolha::rotulo(QStringLiteral("R$"), Tipo::tituloCartao(), true, m_telaPatrimonio));
        m_patrimonio = campoMeta(
            QStringLiteral("patrimonio"), QStringLiteral("1.000.000"), 220, QStringLiteral("Goal value"), m_telaPatrimonio);
        m_patrimonio->setText(m_agora.patrimonio);
        // textEdited fires for the user's typing only, so the setText above doesn't come back here
        // as an edit.
        connect(m_patrimonio, &QLineEdit::textEdited, this, [this](const QString& texto) {
            m_agora.patrimonio = texto;
            pedirRender();
        });
        // Return reaches salvar without passing through the Save button, so its disabled state
        // gives no protection here; salvar tests podeSalvar itself.
        connect(m_patrimonio, &QLineEdit::returnPressed, this, &FolhaMetas::salvar);
        linha->addWidget(m_patrimonio);
        linha->addStretch(1);
        t->addLayout(linha);
        m_projecao = PecasFolha::rotulo(QString(), Tipo::legenda(), true, m_telaPatrimonio);
        m_projecao->setObjectName(QStringLiteral("projecao"));
        PecasFolha::quebrar(m_projecao);
        t->addWidget(m_projecao);
    }
    coluna->addWidget(m_telaPatrimonio);

    // Allocation.
    m_telaAlocacao = new QWidget(this);
    m_telaAlocacao->setObjectName(QStringLiteral("telaAlocacao"));
    {
        auto* t = new QVBoxLayout(m_telaAlocacao);
        t->setContentsMargins(0, 0, 0, 0);
        t->setSpacing(10);
        auto* explica = PecasFolha::rotulo(QStringLiteral("How much of each class you want to hold. The app compares it "
                                                          "with your portfolio and suggests the next contribution. "
                                                          "Saved to your account, same as on iPhone."),
            Tipo::rotulo(), true, m_telaAlocacao);
        PecasFolha::quebrar(explica);
        t->addWidget(explica);
        m_grade = new QWidget(m_telaAlocacao);
        m_grade->setObjectName(QStringLiteral("grade"));
        m_linhasGrade = new QGridLayout(m_grade);
        m_linhasGrade->setContentsMargins(0, 0, 0, 0);
        m_linhasGrade->setHorizontalSpacing(12);
        m_linhasGrade->setVerticalSpacing(6);
        t->addWidget(m_grade);
        // Replaces the whole allocation draft with today's shares. renderizar shows this button
        // only while the draft is empty, so no typed goal is lost to it.
        m_deHoje = new BotaoAcao(QStringLiteral("Start from today’s allocation"), Tipo::rotulo(), [this] {
            m_agora.alocacao = RascunhoAlocacao::deHoje(hoje());
            // renderizar compares this list with the classes it should show; emptying it forces
            // the rows to be built again.
            m_classesNaGrade.clear();
            pedirRender();
        }, m_telaAlocacao);
        m_deHoje->setObjectName(QStringLiteral("deHoje"));
        t->addWidget(m_deHoje, 0, Qt::AlignLeft);
        // m_mostrarTodas is never set back to false, so the extra classes stay visible until the
        // dialog closes. This first button is a placeholder: renderizar swaps it for one that
        // names the classes.
        m_outras = new BotaoAcao(QStringLiteral("Show the other classes"), Tipo::rotulo(), [this] {
            m_mostrarTodas = true;
            m_classesNaGrade.clear();
            pedirRender();
        }, m_telaAlocacao);
        m_outras->setObjectName(QStringLiteral("outras"));
        t->addWidget(m_outras, 0, Qt::AlignLeft);
        m_soma = new CaixaSomaMetas(m_telaAlocacao);
        t->addWidget(m_soma);
        m_desconhecidas = new LinhaSimbolo(QStringLiteral("exclamationmark.triangle.fill"), CarteiraTheme::alerta(),
            QString(), Tipo::rotulo(), m_telaAlocacao);
        m_desconhecidas->setObjectName(QStringLiteral("desconhecidas"));
        t->addWidget(m_desconhecidas);
    }
    coluna->addWidget(m_telaAlocacao);

    // Income.
    m_telaRenda = new QWidget(this);
    m_telaRenda->setObjectName(QStringLiteral("telaRenda"));
    {
        auto* t = new QVBoxLayout(m_telaRenda);
        t->setContentsMargins(0, 0, 0, 0);
        t->setSpacing(10);
        auto* explica = PecasFolha::rotulo(QStringLiteral("How much you want to receive per month in dividends. The "
                                                          "Dividends page compares it with your average of the last 12 "
                                                          "months. Saved to your account."),
            Tipo::rotulo(), true, m_telaRenda);
        PecasFolha::quebrar(explica);
        t->addWidget(explica);
        auto* linha = new QHBoxLayout;
        linha->setSpacing(8);
        linha->addWidget(PecasFolha::rotulo(QStringLiteral("R$"), Tipo::tituloCartao(), true, m_telaRenda));
        m_renda = campoMeta(
            QStringLiteral("renda"), QStringLiteral("5.000"), 180, QStringLiteral("Monthly income goal"), m_telaRenda);
        m_renda->setText(m_agora.renda);
        // Works like the net worth field: the raw text goes into the draft and is only parsed by
        // podeSalvar and salvar, so half-typed amounts are kept as they are.
        connect(m_renda, &QLineEdit::textEdited, this, [this](const QString& texto) {
            m_agora.renda = texto;
            pedirRender();
        });
        connect(m_renda, &QLineEdit::returnPressed, this, &FolhaMetas::salvar);
        linha->addWidget(m_renda);
        linha->addWidget(PecasFolha::rotulo(QStringLiteral("per month"), Tipo::base(), true, m_telaRenda));
        linha->addStretch(1);
        t->addLayout(linha);
        m_mediaRenda = PecasFolha::rotulo(QString(), Tipo::legenda(), true, m_telaRenda);
        m_mediaRenda->setObjectName(QStringLiteral("media"));
        t->addWidget(m_mediaRenda);
    }
    coluna->addWidget(m_telaRenda);

    // What the visible tab's Save leaves out.
    m_outrasAbas = new LinhaSimbolo(
        QStringLiteral("info.circle"), QString(), Tipo::rotulo(), std::nullopt, this);
    m_outrasAbas->setObjectName(QStringLiteral("outrasAbas"));
    coluna->addWidget(m_outrasAbas);
    // Filled by renderizar from erro(), and hidden while there is none.
    m_erro = new LinhaSimbolo(
        QStringLiteral("exclamationmark.triangle.fill"), QString(), Tipo::rotulo(), CarteiraTheme::perda(), this);
    m_erro->setObjectName(QStringLiteral("erro"));
    coluna->addWidget(m_erro);
    coluna->addWidget(new DivisorSecao(this));

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(10);
    m_remover = new QPushButton(QStringLiteral("Remove Goal"), this);
    m_remover->setObjectName(QStringLiteral("remover"));
    // A destructive action reads in the loss colour, in either appearance.
    CorSemantica::definir(*m_remover, CarteiraTheme::perda());
    connect(m_remover, &QPushButton::clicked, this, &FolhaMetas::remover);
    m_progresso = PecasFolha::indicador(QStringLiteral("Saving"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    connect(m_cancelar, &QPushButton::clicked, this, &DialogoFolha::reject);
    m_salvar = new BotaoPrincipal(QStringLiteral("Save"), false, this);
    m_salvar->setObjectName(QStringLiteral("salvar"));
    connect(m_salvar, &QPushButton::clicked, this, &FolhaMetas::salvar);
    botoes->addWidget(m_remover);
    botoes->addStretch(1);
    botoes->addWidget(m_progresso, 0, Qt::AlignVCenter);
    botoes->addWidget(m_cancelar);
    botoes->addWidget(m_salvar);
    coluna->addLayout(botoes);
    definirLargura(640);

    // Store changes only ask for a render and leave the drafts alone. Goals affect the Remove
    // button and the projection, the portfolio affects today's shares, and dividends affect the
    // monthly average.
    connect(&contexto.store, &CarteiraStore::metasMudou, this, [this] { pedirRender(); });
    connect(&contexto.store, &CarteiraStore::carteiraMudou, this, [this] { pedirRender(); });
    connect(&contexto.store, &CarteiraStore::proventosMudou, this, [this] { pedirRender(); });
    // Called directly instead of through pedirRender, so the widgets already hold their state when
    // the buttons are adjusted and the dialog is shown.
    renderizar();
    ajustarBotoes(m_salvar);
}

// The context may carry no net worth data; passing none makes RegrasMetas::hoje fall back to the
// portfolio's percentages.
QMap<QString, double> FolhaMetas::hoje() const
{
    const std::optional<ComposicaoCarteira> composicao
        = m_ctx.patrimonio ? m_ctx.patrimonio->composicao() : std::nullopt;
    return RegrasMetas::hoje(composicao, m_ctx.store.carteira());
}

// Only the visible tab changes; the drafts of all three stay, so switching back finds the typed
// text again. The selector is set by renderizar, which keeps it right when the tab is changed from
// code.
void FolhaMetas::definirAba(AbaMetas aba)
{
    if (m_aba == aba)
        return;
    m_aba = aba;
    pedirRender();
}

// None removes the key instead of storing 0, and the grid shows a missing key as 0. No limit is
// applied here: the slider and the field pass their values through valorDoSlider or valorDoCampo
// first, and another caller has to keep to 1 to 100 by itself.
void FolhaMetas::definirMeta(const QString& classe, std::optional<qint64> valor)
{
    QMap<QString, qint64>& valores = m_agora.alocacao.valores;
    if (valor)
        valores.insert(classe, *valor);
    else
        valores.remove(classe);
    pedirRender();
}

// Saving and removing any of the three goals use the same key, "+metas". The handler tests the
// pointer it receives because the sheet may be gone by the time the write ends.
void FolhaMetas::gravarMeta(const std::function<TarefaServico<Vazio>()>& escrita)
{
    gravar<Vazio>(QStringLiteral("+metas"), escrita, [](DialogoFolha* folha, const Vazio&) {
        if (folha)
            folha->fechar();
    });
}

// The guard makes it fit to be called from Return as well as from the button. Since podeSalvar has
// passed, the amounts read again below do hold a value above 0.
void FolhaMetas::salvar()
{
    if (!RegrasMetas::podeSalvar(m_aba, m_agora.patrimonio, m_agora.renda, m_agora.alocacao))
        return;
    // The writes capture the store and a copy of the value, not the dialog, so they don't depend
    // on it staying open.
    CarteiraStore& store = m_ctx.store;
    switch (m_aba.caso()) {
    case AbaMetas::patrimonio: {
        const std::optional<double> valor = NumeroBR::ler(m_agora.patrimonio);
        gravarMeta([&store, valor] { return store.salvarMetaPatrimonio(valor); });
        break;
    }
    case AbaMetas::alocacao: {
        // A copy on purpose: edits made after this point don't change what is being written.
        const QMap<QString, qint64> valores = m_agora.alocacao.valores;
        gravarMeta([&store, valores] { return store.salvarMetaAlocacao(valores); });
        break;
    }
    case AbaMetas::renda: {
        const std::optional<double> valor = NumeroBR::ler(m_agora.renda);
        gravarMeta([&store, valor] { return store.salvarMetaRenda(valor); });
        break;
    }
    }
}

// Writes "no value" for the visible tab through the same path as salvar, so the sheet closes on
// success too. The typed draft plays no part, and nothing is tested here: renderizar shows the
// button only when the goal exists.
void FolhaMetas::remover()
{
    CarteiraStore& store = m_ctx.store;
    switch (m_aba.caso()) {
    case AbaMetas::patrimonio:
        gravarMeta([&store] { return store.salvarMetaPatrimonio(std::nullopt); });
        break;
    case AbaMetas::alocacao:
        gravarMeta([&store] { return store.salvarMetaAlocacao(std::nullopt); });
        break;
    case AbaMetas::renda:
        gravarMeta([&store] { return store.salvarMetaRenda(std::nullopt); });
        break;
    }
}

// Rebuilds the rows from scratch. Row 0 is the header and each class takes two rows, a divider and
// then its controls: the first class uses rows 1 and 2, the second 3 and 4. The columns are name,
// slider, goal and today. Sliders and fields are left without their goal values, which renderizar
// sets right afterwards.
void FolhaMetas::montarGrade(const QStringList& classes, const QMap<QString, double>& hojeMapa)
{
    // takeAt hands over the layout item but not the widget in it, so both need deleting. The two
    // maps are cleared next because they would still point to the deleted sliders and fields.
    while (QLayoutItem* i = m_linhasGrade->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    m_sliders.clear();
    m_campos.clear();
    const auto cabecalho = [this](const QString& texto, int coluna, Qt::Alignment alinhamento) {
        auto* c = PecasFolha::rotulo(texto, Tipo::mini(), true, m_grade);
        m_linhasGrade->addWidget(c, 0, coluna, alinhamento);
    };
    cabecalho(QStringLiteral("CLASS"), 0, Qt::AlignLeft);
    cabecalho(QStringLiteral("GOAL"), 2, Qt::AlignRight);
    cabecalho(QStringLiteral("TODAY"), 3, Qt::AlignRight);
    int linha = 1;
    // The default locale, which renderizar also uses to write the fields, so what is read back has
    // the same format.
    const QLocale local;
    for (const QString& classe : classes) {
        auto* divisor = new DivisorLinha(m_grade);
        m_linhasGrade->addWidget(divisor, linha++, 0, 1, 4);

        auto* nome = new QWidget(m_grade);
        auto* n = new QHBoxLayout(nome);
        n->setContentsMargins(0, 0, 0, 0);
        n->setSpacing(6);
        n->addWidget(new MarcaClasse(classe, 8, nome));
        // The key stays as stored; the row shows the name every screen uses.
        const QString nomeClasse = Posicoes::nomeClasse(classe);
        n->addWidget(PecasFolha::rotulo(nomeClasse, Tipo::base(), false, nome), 1);
        nome->setFixedWidth(130);
        m_linhasGrade->addWidget(nome, linha, 0);

        auto* slider = new QSlider(Qt::Horizontal, m_grade);
        slider->setObjectName(QStringLiteral("slider.") + classe);
        slider->setRange(0, 100);
        slider->setAccessibleName(QStringLiteral("Goal for %1").arg(nomeClasse));
        // sliderMoved fires only while the handle is being dragged, so the draft and the sum
        // follow the drag live.
        connect(slider, &QSlider::sliderMoved, this,
            [this, classe](int valor) { definirMeta(classe, RegrasMetas::valorDoSlider(valor)); });
        connect(slider, &QSlider::actionTriggered, this, [this, classe, slider](int) {
            // Keys and clicks on the track move it too.
            if (!slider->isSliderDown())
                QMetaObject::invokeMethod(this, [this, classe, slider] {
                    // actionTriggered is emitted before value() takes the new position. Queuing
                    // the call lets the slider finish first; read at once, it would give the
                    // previous value. Drags are left out because sliderMoved handles them.
                    definirMeta(classe, RegrasMetas::valorDoSlider(slider->value()));
                }, Qt::QueuedConnection);
        });
        m_linhasGrade->addWidget(slider, linha, 1);

        auto* meta = new QWidget(m_grade);
        auto* m = new QHBoxLayout(meta);
        m->setContentsMargins(0, 0, 0, 0);
        m->setSpacing(4);
        auto* campo = new QLineEdit(meta);
        campo->setObjectName(QStringLiteral("meta.") + classe);
        campo->setPlaceholderText(QStringLiteral("0"));
        campo->setFixedWidth(56);
        campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campo->setAccessibleName(QStringLiteral("Goal for %1").arg(nomeClasse));
        // Commits on Return or when the field loses focus, not at each key: on the way to 15, the
        // lone 1 never reaches the draft.
        connect(campo, &QLineEdit::editingFinished, this, [this, classe, campo, local] {
            definirMeta(classe, RegrasMetas::valorDoCampo(campo->text(), local));
        });
        m->addWidget(campo);
        m->addWidget(PecasFolha::rotulo(QStringLiteral("%"), Tipo::base(), true, meta));
        m_linhasGrade->addWidget(meta, linha, 2, Qt::AlignRight);

        // Looking the class up with constFind tells a missing share from a share of 0: the first
        // shows a dash, the second a percentage.
        const auto parte = hojeMapa.constFind(classe);
        const QString textoHoje
            = parte != hojeMapa.constEnd() ? Formato::percentual(*parte, 1, false) : QStringLiteral("—");
        auto* hoje = PecasFolha::rotulo(textoHoje, Tipo::base(), true, m_grade);
        hoje->setObjectName(QStringLiteral("hoje.") + classe);
        hoje->setFixedWidth(60);
        hoje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_linhasGrade->addWidget(hoje, linha, 3);
        ++linha;

        m_sliders.insert(classe, slider);
        m_campos.insert(classe, campo);
    }
    // The slider column takes the spare width, while the name, goal and today columns keep their
    // own.
    m_linhasGrade->setColumnStretch(1, 1);
    // Remembered so that renderizar can tell whether the rows still fit the classes to show.
    m_classesNaGrade = classes;
}

// Brings every widget in line with the tab, the drafts, the store and the state of the write. It
// can run at any time, also in the middle of typing or dragging, so it must not overwrite the
// control in use nor trigger the edit handlers.
void FolhaMetas::renderizar()
{
    const bool gravando = salvando();
    m_abas->definirAtual(m_aba.rawValue());
    m_telaPatrimonio->setVisible(m_aba == AbaMetas::patrimonio);
    m_telaAlocacao->setVisible(m_aba == AbaMetas::alocacao);
    m_telaRenda->setVisible(m_aba == AbaMetas::renda);

    const CarteiraStore& store = m_ctx.store;
    const std::optional<MetasCarteira>& metas = store.metas();
    // The projection and its notice are both optional; if either is missing the line is hidden.
    const std::optional<QString> projecao = metas && metas->projecao ? metas->projecao->aviso : std::nullopt;
    m_projecao->setText(projecao.value_or(QString()));
    m_projecao->setVisible(projecao.has_value());

    const auto& resumo = store.proventos().resumo;
    // A missing summary or average becomes 0, and the line shows only above 0, so no "Today: 0"
    // appears.
    const double media = resumo && resumo->media_mensal ? *resumo->media_mensal : 0;
    m_mediaRenda->setVisible(media > 0);
    if (media > 0)
        m_mediaRenda->setText(QStringLiteral("Today: %1 per month on average (last 12 months).")
                                  .arg(Formato::dinheiro(media, true, Privacidade::ativo())));

    // The grid is left alone while another tab is visible, and is first built when this one is
    // shown.
    if (m_aba == AbaMetas::alocacao) {
        const QMap<QString, double> hojeMapa = hoje();
        const RascunhoAlocacao::Classes classes = RascunhoAlocacao::classes(hojeMapa, m_agora.alocacao.valores);
        QStringList mostradas = classes.principais;
        if (m_mostrarTodas)
            mostradas += classes.outras;
        // Rebuilding deletes the slider being dragged or the field being typed in, so it happens
        // only when the list of classes changes. The count test covers the first pass, when an
        // empty list would otherwise equal the empty m_classesNaGrade and the header would never
        // appear.
        if (mostradas != m_classesNaGrade || m_linhasGrade->count() == 0)
            montarGrade(mostradas, hojeMapa);
        for (const QString& classe : std::as_const(m_classesNaGrade)) {
            const qint64 valor = m_agora.alocacao.valores.value(classe, 0);
            QSlider* s = m_sliders.value(classe);
            // A slider held by the user is left alone, and one that already has the value isn't
            // set again. The blocker keeps this change from being announced as if it came from
            // outside.
            if (s && !s->isSliderDown() && s->value() != int(valor)) {
                const QSignalBlocker bloqueio(s);
                s->setValue(int(valor));
            }
            QLineEdit* c = m_campos.value(classe);
            // The focused field is skipped, since its text isn't in the draft until
            // editingFinished; writing the old goal there would wipe what is being typed.
            if (c && !c->hasFocus())
                c->setText(QLocale().toString(valor));
        }
        m_deHoje->setVisible(m_agora.alocacao.valores.isEmpty() && !hojeMapa.isEmpty());
        const bool mostrarOutras = !m_mostrarTodas && !classes.outras.isEmpty();
        if (mostrarOutras) {
            QStringList nomes;
            for (const QString& classe : std::as_const(classes.outras))
                nomes.append(Posicoes::nomeClasse(classe));
            const QString texto = QStringLiteral("Show the other classes (%1)").arg(nomes.join(QStringLiteral(", ")));
            // The button is replaced only when its text differs, so ordinary renders keep the same
            // one.
            if (m_outras->text() != texto) {
                auto* novo = new BotaoAcao(texto, Tipo::rotulo(), [this] {
                    m_mostrarTodas = true;
                    m_classesNaGrade.clear();
                    pedirRender();
                }, m_telaAlocacao);
                novo->setObjectName(QStringLiteral("outras"));
                // Its text is laid out once: a new list of classes is a new button.
                delete m_telaAlocacao->layout()->replaceWidget(m_outras, novo);
                // replaceWidget only takes the old button out of the layout, and its parent would
                // keep it alive, so it is deleted by hand before the pointer moves to the new one.
                delete m_outras;
                m_outras = novo;
            }
        }
        m_outras->setVisible(mostrarOutras);
        m_soma->definir(RegrasMetas::soma(m_agora.alocacao.soma()));
        const QStringList fora = RegrasMetas::classesDesconhecidas(m_agora.alocacao);
        m_desconhecidas->setVisible(!fora.isEmpty());
        m_desconhecidas->definirTexto(
            QStringLiteral("%1 isn’t one of the classes above. It counts in the sum, but a goal with it can’t be "
                           "saved: use Remove Goal and set the goal again.")
                .arg(fora.join(QStringLiteral(", "))));
    }

    // Save writes the visible tab only: say what it leaves behind.
    QStringList deixadas;
    // The visible tab is skipped because Save does write it. With net worth and allocation changed
    // and income visible, the note names "Net Worth and Allocation".
    for (AbaMetas a : RegrasMetas::abasMudadas(m_inicio, m_agora))
        if (a != m_aba)
            deixadas.append(RegrasMetas::tituloAba(a));
    m_outrasAbas->setVisible(!deixadas.isEmpty());
    m_outrasAbas->definirTexto(QStringLiteral("Save keeps this tab’s goal only. What you changed under %1 isn’t saved.")
                                   .arg(deixadas.join(QStringLiteral(" and "))));

    m_erro->setVisible(erro().has_value());
    m_erro->definirTexto(erro().value_or(QString()));
    // Depends on the goal in the store: a typed but unsaved goal doesn't bring the button up.
    m_remover->setVisible(RegrasMetas::temMeta(m_aba, metas, store.metaPatrimonio()));
    m_remover->setEnabled(!gravando);
    m_progresso->setVisible(gravando);
    // Save is off during a write and whenever the visible tab's draft breaks its rule, so
    // switching tabs can enable or disable it.
    m_salvar->setEnabled(!gravando && RegrasMetas::podeSalvar(m_aba, m_agora.patrimonio, m_agora.renda, m_agora.alocacao));
}
