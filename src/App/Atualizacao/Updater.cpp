/*
 * Keeps the version of an offered update and whether a check may run, and signals when either is
 * replaced by a different value. The answer methods change the version only through definirVersao,
 * where nullopt means that nothing is offered. The start rule in mayStart is separate and uses
 * none of this state.
 */
#include "Atualizacao/Updater.h"

#include "Base/Observavel.h"

#ifndef DOVA_APP_ID
// A build that sets this must give a quoted string, because QStringLiteral takes only literals.
#define DOVA_APP_ID "com.hollin.dova.carteira"
#endif
#ifndef DOVA_UPDATE_KEY
#define DOVA_UPDATE_KEY ""
#endif

QString Updater::identificadorRelease()
{
    return QStringLiteral("com.hollin.dova.carteira");
}

QString Updater::identificadorPrograma()
{
    return QStringLiteral(DOVA_APP_ID);
}

std::optional<QString> Updater::chavePublica()
{
    const QString chave = QStringLiteral(DOVA_UPDATE_KEY);
    if (chave.isEmpty())
        return std::nullopt;
    return chave;
}

// The whole identifier is compared, so one with ".beta" added at its end fails even with a key.
bool Updater::mayStart(
    const std::optional<QString>& bundleIdentifier, const std::optional<QString>& publicKey)
{
    return bundleIdentifier && *bundleIdentifier == identificadorRelease() && publicKey
        && !publicKey->isEmpty();
}

bool Updater::mayStart()
{
    return mayStart(identificadorPrograma(), chavePublica());
}

Updater::Updater(QObject* pai) : QObject(pai)
{
}

Updater::~Updater() = default;

void Updater::checkForUpdates()
{
    // No framework: nothing to ask.
}

void Updater::encontrouAtualizacao(const QString& versao)
{
    definirVersao(versao);
}

void Updater::semAtualizacao()
{
    definirVersao(std::nullopt);
}

void Updater::escolhaDoUsuario(Escolha escolha)
{
    if (escolha == Escolha::pular)
        definirVersao(std::nullopt);
}

void Updater::vaiMostrar(bool mostra, const QString& versao)
{
    // The version is stored only when `mostra` is false; otherwise the stored one stays as it was.
    if (mostra)
        Q_EMIT ativacaoPedida();
    else
        definirVersao(versao);
}

void Updater::definirPodeProcurar(bool pode)
{
    if (Observavel::atribuir(m_podeProcurar, pode))
        Q_EMIT canCheckForUpdatesMudou();
}

void Updater::definirVersao(std::optional<QString> versao)
{
    if (Observavel::atribuir(m_versao, std::move(versao)))
        Q_EMIT availableVersionMudou();
}
