#include "Conta/EntrarComProvedor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>

QString textoDe(Provedor p)
{
    return p == Provedor::apple ? QStringLiteral("apple") : QStringLiteral("google");
}

QString nomeExibido(Provedor p)
{
    return p == Provedor::apple ? QStringLiteral("Apple") : QStringLiteral("Google");
}

std::array<Provedor, 2> todosProvedores()
{
    return {Provedor::apple, Provedor::google};
}

namespace {

QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

PKCE PKCE::novo()
{
    // The system generator draws from the operating system's secure source.
    std::array<quint32, 16> palavras{};
    QRandomGenerator::system()->fillRange(palavras.data(), palavras.size());
    const QByteArray bytes(reinterpret_cast<const char*>(palavras.data()), qsizetype(sizeof palavras));
    PKCE p;
    p.verificador = base64url(bytes);
    p.desafio = calcularDesafio(p.verificador);
    return p;
}

QString PKCE::calcularDesafio(const QString& verificador)
{
    return base64url(QCryptographicHash::hash(verificador.toUtf8(), QCryptographicHash::Sha256));
}

struct EntrarComProvedor::Fluxo {
    Promessa<Sessao, FalhaConta> promessa;
    QString verificador;
    QUrl url;
    bool recebeu = false;
    Tarefa<Sessao, FalhaConta> troca;
};

EntrarComProvedor::EntrarComProvedor(ContaService& conta, Abridor abrir, QObject* pai)
    : QObject(pai), m_conta(conta), m_abrir(std::move(abrir))
{
}

EntrarComProvedor::~EntrarComProvedor()
{
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();
}

QUrl EntrarComProvedor::urlAutorizacao(const QUrl& supabase, Provedor provedor, const QString& desafio)
{
    return EnderecoURL::comConsulta(EnderecoURL::anexar(supabase, QStringLiteral("auth/v1/authorize")),
                                    {
                                        {QStringLiteral("provider"), textoDe(provedor)},
                                        {QStringLiteral("redirect_to"), urlCallback().toString()},
                                        {QStringLiteral("code_challenge"), desafio},
                                        {QStringLiteral("code_challenge_method"), QStringLiteral("s256")},
                                    });
}

bool EntrarComProvedor::ehCallback(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(esquema(), Qt::CaseInsensitive) == 0
        && url.host().compare(QLatin1String("auth-callback"), Qt::CaseInsensitive) == 0;
}

Resultado<QString, ContaErro> EntrarComProvedor::codigo(const QUrl& callback)
{
    // Items read by hand: an item without "=" has no value at all, which
    // QUrlQuery cannot tell from an empty one.
    std::optional<QString> codigo;
    std::optional<QString> descricao;
    bool viuCodigo = false;
    bool viuDescricao = false;
    const QString consulta = callback.query(QUrl::FullyEncoded);
    const auto itens = consulta.isEmpty() ? QStringList() : consulta.split(u'&');
    for (const QString& item : itens) {
        const qsizetype igual = item.indexOf(u'=');
        const QString nome = QUrl::fromPercentEncoding(item.left(igual < 0 ? item.size() : igual).toUtf8());
        std::optional<QString> valor;
        if (igual >= 0)
            valor = QUrl::fromPercentEncoding(item.mid(igual + 1).toUtf8());
        if (nome == u"code" && !viuCodigo) {
            viuCodigo = true;
            codigo = valor;
        } else if (nome == u"error_description" && !viuDescricao) {
            viuDescricao = true;
            descricao = valor;
        }
    }
    if (codigo && !codigo->isEmpty())
        return *codigo;
    // An empty description would show an empty error: the generic text instead.
    QString mensagem = descricao && !descricao->isEmpty()
        ? *descricao
        : QCoreApplication::translate("EntrarComProvedor", "Sign in was cancelled.");
    return falha(ContaErro::servidor(400, mensagem));
}

Tarefa<Sessao, FalhaConta> EntrarComProvedor::entrar(Provedor provedor)
{
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();

    auto fluxo = std::make_shared<Fluxo>();
    const PKCE pkce = PKCE::novo();
    fluxo->verificador = pkce.verificador;
    fluxo->url = urlAutorizacao(m_conta.ambiente().supabase, provedor, pkce.desafio);
    Tarefa<Sessao, FalhaConta> tarefa = fluxo->promessa.tarefa();

    m_fluxo = fluxo;
    std::weak_ptr<Fluxo> fraco = fluxo;
    fluxo->promessa.aoCancelar([fraco] {
        if (auto f = fraco.lock())
            f->troca.cancelar();
    });
    tarefa.entao(this, [this, fraco](const Resultado<Sessao, FalhaConta>&) {
        if (auto f = fraco.lock())
            terminar(f);
    });
    Q_EMIT emAndamentoMudou(true);

    if (!m_abrir || !m_abrir(fluxo->url))
        fluxo->promessa.cumprir(falha(FalhaConta(ErroNavegador{})));
    return tarefa;
}

void EntrarComProvedor::terminar(const std::shared_ptr<Fluxo>& fluxo)
{
    if (m_fluxo != fluxo)
        return;
    m_fluxo.reset();
    Q_EMIT emAndamentoMudou(false);
}

bool EntrarComProvedor::receberCallback(const QUrl& url)
{
    if (!ehCallback(url) || !aguardandoCallback())
        return false;
    const auto fluxo = m_fluxo;
    fluxo->recebeu = true;

    auto lido = codigo(url);
    if (!lido) {
        fluxo->promessa.cumprir(falha(FalhaConta(lido.erro())));
        return true;
    }
    fluxo->troca = m_conta.entrarComCodigo(lido.valor(), fluxo->verificador);
    fluxo->troca.entao([promessa = fluxo->promessa](const Resultado<Sessao, FalhaConta>& r) {
        promessa.cumprir(r);
    });
    return true;
}

bool EntrarComProvedor::abrirNovamente()
{
    if (!aguardandoCallback() || !m_abrir)
        return false;
    return m_abrir(m_fluxo->url);
}

void EntrarComProvedor::cancelar()
{
    if (m_fluxo)
        m_fluxo->promessa.tarefa().cancelar();
}

bool EntrarComProvedor::emAndamento() const
{
    return m_fluxo != nullptr;
}

bool EntrarComProvedor::aguardandoCallback() const
{
    return m_fluxo && !m_fluxo->recebeu && !m_fluxo->promessa.concluida();
}
