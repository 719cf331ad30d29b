/*
 * Reads a PAM service's configuration as text and folds it into a few flags, without calling PAM.
 * PilhaPam::ler finds the service's file and hands it to Leitor, which walks the lines and
 * descends into included files where they are named. One result and one set of visited paths are
 * shared by the whole walk, so a flag set in a nested file counts for the service.
 */
#include "Plataforma/PilhaPam.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Service files are tiny; anything bigger is not one.
constexpr qint64 tamanhoMaximo = 256 * 1024;
// The service's own file is depth 0, so a file at depth 16 is still read and one at 17 is skipped.
constexpr int profundidadeMaxima = 16;

// An absolute name is taken as it stands; any other goes through the folders in order and the
// first match wins, so a file in /etc/pam.d hides its namesake in /usr/lib/pam.d. Empty means not
// found.
QString acharArquivo(const QString& nome, const QStringList& pastas)
{
    if (nome.isEmpty())
        return {};
    if (QFileInfo(nome).isAbsolute())
        return QFileInfo(nome).isFile() ? nome : QString();
    for (const QString& pasta : pastas) {
        const QString caminho = pasta + u'/' + nome;
        if (QFileInfo(caminho).isFile())
            return caminho;
    }
    return {};
}

// Tokens of one configuration line; a "[…]" control stays one token.
QStringList tokens(const QString& linha)
{
    QStringList saida;
    QString atual;
    bool colchete = false;
    for (QChar c : linha) {
        if (colchete) {
            atual += c;
            if (c == u']')
                colchete = false;
            continue;
        }
        if (c == u' ' || c == u'\t') {
            if (!atual.isEmpty())
                saida << std::exchange(atual, QString());
            continue;
        }
        // A bracket opens a control only at the start of a token: "auth [success=1 default=ignore]
        // pam_unix.so" gives three tokens.
        if (c == u'[' && atual.isEmpty())
            colchete = true;
        atual += c;
    }
    if (!atual.isEmpty())
        saida << atual;
    return saida;
}

struct Leitor {
    QStringList pastas;
    QSet<QString> vistos;
    PilhaPam pilha;

    void ler(const QString& caminho, int profundidade)
    {
        if (profundidade > profundidadeMaxima || vistos.contains(caminho))
            return;
        // Marked before reading, so files that include each other end the recursion here.
        vistos.insert(caminho);
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly) || arquivo.size() > tamanhoMaximo)
            return;
        QString texto = QString::fromUtf8(arquivo.read(tamanhoMaximo));
        // Continued lines are joined before the split, or their second half would be read as a
        // line of its own.
        texto.replace(QStringLiteral("\\\n"), QStringLiteral(" "));
        for (const QString& bruta : texto.split(u'\n')) {
            const QString linha = bruta.section(u'#', 0, 0);
            const QStringList t = tokens(linha);
            if (t.isEmpty())
                continue;
            if (t[0] == u"@include") {
                if (t.size() > 1)
                    incluir(t[1], profundidade);
                continue;
            }
            QString tipo = t[0];
            if (tipo.startsWith(u'-'))
                tipo.remove(0, 1);
            if (tipo.compare(u"auth", Qt::CaseInsensitive) != 0 || t.size() < 3)
                continue;
            if (t[1] == u"include" || t[1] == u"substack") {
                incluir(t[2], profundidade);
                continue;
            }
            const QString modulo = QFileInfo(t[2]).fileName();
            if (modulo != u"pam_deny.so")
                pilha.autentica = true;
            if (modulo.startsWith(u"pam_fprintd"))
                pilha.digital = true;
        }
    }

    void incluir(const QString& nome, int profundidade)
    {
        const QString caminho = acharArquivo(nome, pastas);
        if (!caminho.isEmpty())
            ler(caminho, profundidade + 1);
    }
};

} // namespace

QStringList PilhaPam::pastasDoSistema()
{
    return { QStringLiteral("/etc/pam.d"), QStringLiteral("/usr/lib/pam.d") };
}

PilhaPam PilhaPam::ler(const QString& servico, const QString& pasta)
{
    Leitor leitor;
    leitor.pastas = pasta.isEmpty() ? pastasDoSistema() : QStringList { pasta };
    if (servico.isEmpty() || servico.contains(u'/'))
        return {};
    const QString caminho = acharArquivo(servico, leitor.pastas);
    if (caminho.isEmpty())
        return {};
    // Set before the walk: a file that exists but cannot be opened still counts as found, with the
    // other flags false.
    leitor.pilha.encontrada = true;
    leitor.ler(caminho, 0);
    return leitor.pilha;
}
