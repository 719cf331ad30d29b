/*
 * Keeps a selected identifier in a settings store and gives it back while the caller still accepts
 * it. Saving and restoring pick their store through the same lookup, so both reach the same suite.
 * Suites open on first request, after their name is checked.
 */
#include "Memoria/DovaPaneMemory.h"

DovaSuites::DovaSuites(QString pasta) : m_pasta(std::move(pasta))
{
}

DovaSuites::~DovaSuites() = default;

bool DovaSuites::nomeValido(const QString& nome)
{
    if (nome.isEmpty() || nome.size() > 100 || nome.startsWith(u'.'))
        return false;
    for (QChar c : nome) {
        // Compared as code units, so accented letters and slashes are refused; "a..b" passes,
        // while "../x" already failed on its leading dot.
        const char16_t u = c.unicode();
        const bool permitido = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'_';
        if (!permitido)
            return false;
    }
    return true;
}

Padroes* DovaSuites::abrir(const QString& nome)
{
    if (m_pasta.isEmpty() || !nomeValido(nome))
        return nullptr;
    auto it = m_abertas.find(nome);
    // Built once per name; later calls get the same pointer, valid as long as this object lives.
    if (it == m_abertas.end())
        it = m_abertas
                 .emplace(nome, std::make_unique<Padroes>(m_pasta + u'/' + nome + QStringLiteral(".json")))
                 .first;
    return it->second.get();
}

QString DovaPaneMemory::defaultKey()
{
    return QStringLiteral("dova.settings.lastPane");
}

Padroes& DovaPaneMemory::loja(Padroes& padrao, DovaSuites* suites) const
{
    if (suiteName && suites)
        if (Padroes* suite = suites->abrir(*suiteName))
            return *suite;
    return padrao;
}

QString DovaPaneMemory::restoreIdentifier(
    const QStringList& validos, const QString& fallback, Padroes& padrao, DovaSuites* suites) const
{
    const std::optional<QString> texto = loja(padrao, suites).texto(key);
    if (texto && validos.contains(*texto))
        return *texto;
    return fallback;
}

void DovaPaneMemory::saveIdentifier(const QString& identificador, Padroes& padrao, DovaSuites* suites) const
{
    loja(padrao, suites).definirTexto(key, identificador);
}
