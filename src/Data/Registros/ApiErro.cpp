/*
 * Turns a failed answer into an error value and that value into the sentence the user reads.
 * daResposta() reads the JSON body and lets ehCodigo() decide whether "error" holds a machine code
 * or a readable message. A code is looked up in the table, while a message is kept as the server
 * wrote it. errorDescription() falls back to a general sentence when neither gave any text, so an
 * unknown code never reaches the user through it.
 */
#include "Registros/ApiErro.h"

#include "Base/Texto.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBoundaryFinder>

namespace {

// `mensagem` is the untranslated source text, also the key for the translation. It is translated
// at each lookup, so the language in use at that moment applies.
struct CodigoMensagem {
    const char16_t* codigo;
    const char* mensagem;
};

// The server's codes with the sentence the user reads for each; the first
// match wins.
constexpr CodigoMensagem tabela[] = {
    { u"perfil_falhou", QT_TRANSLATE_NOOP("ApiErro", "Couldn’t save your profile. Try again in a moment.") },
    { u"delete_auth_falhou",
        QT_TRANSLATE_NOOP("ApiErro", "Couldn’t delete your account. Try again in a moment.") },
    { u"news_query_failed", QT_TRANSLATE_NOOP("ApiErro", "Couldn’t load the news. Try again in a moment.") },
    { u"rate_limit", QT_TRANSLATE_NOOP("ApiErro", "Too many attempts. Wait a moment and try again.") },
    { u"ativo_nao_encontrado", QT_TRANSLATE_NOOP("ApiErro", "This asset isn’t in your portfolio anymore.") },
    { u"ticker_invalido", QT_TRANSLATE_NOOP("ApiErro", "This ticker doesn’t look right.") },
    { u"mensagem_invalida", QT_TRANSLATE_NOOP("ApiErro", "Check the message and try again.") },
    { u"assunto_invalido", QT_TRANSLATE_NOOP("ApiErro", "Check the message and try again.") },
    { u"email_service_unavailable",
        QT_TRANSLATE_NOOP("ApiErro", "Couldn’t send your message. Try again in a moment.") },
    { u"email_send_failed",
        QT_TRANSLATE_NOOP("ApiErro", "Couldn’t send your message. Try again in a moment.") },
    { u"unauthorized", QT_TRANSLATE_NOOP("ApiErro", "Sign in again to continue.") },
    { u"token_invalido", QT_TRANSLATE_NOOP("ApiErro", "Sign in again to continue.") },
    { u"patrimonio_invalido", QT_TRANSLATE_NOOP("ApiErro", "Enter a goal between R$ 1 and R$ 1 trillion.") },
    { u"alocacao_invalida", QT_TRANSLATE_NOOP("ApiErro", "Check the allocation goal and try again.") },
    { u"alocacao_classe_invalida", QT_TRANSLATE_NOOP("ApiErro", "Check the allocation goal and try again.") },
    { u"alocacao_valor_invalido", QT_TRANSLATE_NOOP("ApiErro", "Check the allocation goal and try again.") },
    { u"alocacao_soma", QT_TRANSLATE_NOOP("ApiErro", "The allocation goal has to add up to 100 percent.") },
    { u"sem_campos", QT_TRANSLATE_NOOP("ApiErro", "Couldn’t save your goal. Try again in a moment.") },
    { u"metas_falhou", QT_TRANSLATE_NOOP("ApiErro", "Couldn’t save your goal. Try again in a moment.") },
};

// The text must not be empty: s[0] is read without a check. A surrogate pair gives one scalar,
// anything else its first unit.
char32_t primeiroEscalar(QStringView s)
{
    if (s.size() >= 2 && s[0].isHighSurrogate() && s[1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[0], s[1]);
    return s[0].unicode();
}

bool escalarUnico(QStringView s)
{
    return s.size() == 1 || (s.size() == 2 && s[0].isHighSurrogate() && s[1].isLowSurrogate());
}

// Lower case as a user-perceived character: a lone lower-case scalar, or a
// cluster that lower-casing leaves alone and upper-casing changes (an accented
// letter written with a combining mark).
bool minusculo(QStringView g)
{
    // Needed apart from the test below, which misses lower-case letters that have no upper-case
    // form.
    if (escalarUnico(g) && QChar::isLower(primeiroEscalar(g)))
        return true;
    const QString s = g.toString();
    return s.toLower() == s && s.toUpper() != s;
}

bool numero(QStringView g)
{
    return QChar::isNumber(primeiroEscalar(g));
}

bool letra(QStringView g)
{
    const char32_t c = primeiroEscalar(g);
    // Letter-like numerals, such as the small Roman ones, count as letters here.
    return QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter;
}

// Spaces and tabs only: line breaks at the ends stay.
bool espacoOuTab(char32_t c)
{
    return c == u'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Works on whole scalars rather than UTF-16 units, so the cut can't split a surrogate pair. A text
// of blanks alone comes out empty.
QString aparado(const QString& texto)
{
    const QList<uint> escalares = texto.toUcs4();
    qsizetype inicio = 0;
    qsizetype fim = escalares.size();
    while (inicio < fim && espacoOuTab(escalares[inicio]))
        ++inicio;
    while (fim > inicio && espacoOuTab(escalares[fim - 1]))
        --fim;
    const auto* dados = reinterpret_cast<const char32_t*>(escalares.constData());
    return QString::fromUcs4(dados + inicio, fim - inicio);
}

} // namespace

std::optional<int> ApiErro::status() const
{
    if (const Http* h = comoHttp())
        return h->status;
    return std::nullopt;
}

std::optional<QString> ApiErro::mensagem() const
{
    // Empty in two cases: the value is no HTTP error, or it is one that carries no message.
    if (const Http* h = comoHttp())
        return h->mensagem;
    return std::nullopt;
}

std::optional<QString> ApiErro::codigo() const
{
    if (const Http* h = comoHttp())
        return h->codigo;
    return std::nullopt;
}

QString ApiErro::errorDescription() const
{
    // Must come first: the code below uses comoHttp() without a null check, so it relies on every
    // other kind of value being an HTTP error.
    if (ehSomenteLeitura())
        return QCoreApplication::translate("ApiErro", "Sign in to change your portfolio.");
    // A message that came with the value is shown as it is; an empty one would
    // leave the user without any text.
    const Http* h = comoHttp();
    if (h->mensagem && !h->mensagem->isEmpty())
        return *h->mensagem;
    return QCoreApplication::translate("ApiErro", "The server didn’t answer. Try again in a moment.");
}

// True for lower-case letters, digits and "_" with at least one letter. "rate_limit" passes; "Rate
// limit" fails at its "R", and "404" or "_" for want of a letter. A single lower-case word passes
// too, so a server message of that form is taken for a code.
bool ApiErro::ehCodigo(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    // Walks by grapheme, so a letter and its combining mark are judged together. Boundaries are
    // UTF-16 offsets, and -1 ends the walk.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto.data(), texto.size());
    bool temLetra = false;
    qsizetype inicio = 0;
    while (true) {
        const qsizetype fim = limites.toNextBoundary();
        if (fim < 0)
            break;
        const QStringView g = texto.mid(inicio, fim - inicio);
        inicio = fim;
        if (g == u"_")
            continue;
        // Tested before numero(), because a letter-like numeral fits both and should count as a
        // letter.
        if (minusculo(g)) {
            temLetra = temLetra || letra(g);
            continue;
        }
        if (numero(g))
            continue;
        return false;
    }
    return temLetra;
}

std::optional<QString> ApiErro::mensagemDoCodigo(QStringView codigo)
{
    // The whole code must match, case included.
    for (const CodigoMensagem& linha : tabela)
        if (codigo == QStringView(linha.codigo))
            return QCoreApplication::translate("ApiErro", linha.mensagem);
    return std::nullopt;
}

ApiErro ApiErro::daResposta(int status, const QByteArray& dados)
{
    QJsonParseError erro {};
    const QJsonDocument doc = QJsonDocument::fromJson(dados, &erro);
    // A body that is empty, is no JSON or holds an array still gives an error with its status,
    // only without message or code.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return http(status);
    const QJsonObject corpo = doc.object();

    // The server's words reach an error line: a sane length, whatever it sent.
    std::optional<QString> texto;
    // Trimmed before it is cut, so blanks at the start don't use up the length, and a code with
    // spaces around it is still recognised.
    if (const QJsonValue v = corpo.value(u"error"); v.isString())
        texto = Texto::cortado(aparado(v.toString()), Texto::Limite::titulo);
    const bool textoEhCodigo = texto && ehCodigo(*texto);

    std::optional<QString> codigo;
    // A "code" string wins over a code found in "error", even when it is empty. A "code" of
    // another type is passed over.
    if (const QJsonValue v = corpo.value(u"code"); v.isString())
        codigo = Texto::cortado(v.toString(), Texto::Limite::codigo);
    else if (textoEhCodigo)
        codigo = texto;

    std::optional<QString> mensagem;
    // The lookup goes by "error", not by "code". So "rate_limit" there gives the sentence about
    // too many attempts, an unlisted code gives no message but is kept in `codigo`, and "Ticker
    // not found" is kept as the message itself.
    if (textoEhCodigo)
        mensagem = mensagemDoCodigo(*texto);
    else if (texto && !texto->isEmpty())
        mensagem = texto;

    return http(status, std::move(mensagem), std::move(codigo));
}
